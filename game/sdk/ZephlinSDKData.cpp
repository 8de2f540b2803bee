/*
 * Builds the SDK settings by looking up each field's sdk_* key in a map and copying the text
 * found.
 */
#include "game/sdk/ZephlinSDKData.h"

namespace ZephlinSDK {

// The strings are copies, so the result does not depend on the map afterwards.
ZephlinSDKData ZephlinSDKData::FromKeys(const std::map<std::string, std::string, std::less<>>& keys) {
    auto get = [&keys](const char* key) {
        // The map's transparent std::less<> compares the key text directly, without building a
        // std::string for each lookup.
        auto it = keys.find(key);
        // A missing key and an empty setting look the same to the caller.
        return it == keys.end() ? std::string() : it->second;
    };
    ZephlinSDKData d;
    d.appName = get("sdk_app_name");
    d.bundleName = get("sdk_bundle_name");
    d.mediationSDKKey = get("sdk_mediation_key");
    d.attributionKey = get("sdk_attribution_key");
    d.androidGameKey = get("sdk_android_game_key");
    d.androidSecretKey = get("sdk_android_secret_key");
    d.iOSGameKey = get("sdk_ios_game_key");
    d.iOSSecretKey = get("sdk_ios_secret_key");
    d.androidBannerKey = get("sdk_android_banner_key");
    d.androidInterKey = get("sdk_android_inter_key");
    d.androidRewardedKey = get("sdk_android_rewarded_key");
    d.IOSBannerKey = get("sdk_ios_banner_key");
    d.IOSInterKey = get("sdk_ios_inter_key");
    d.IOSRewardedKey = get("sdk_ios_rewarded_key");
    d.adNetworkAndroidAPPID = get("sdk_ad_network_android_app_id");
    d.adNetworkIOSAPPID = get("sdk_ad_network_ios_app_id");
    return d;
}

}  // namespace ZephlinSDK
