#pragma once
// The SDK configuration asset: keys, app tokens and ad unit ids. Its values are settings
// (the sdk_* keys), never content or code, and nothing may print them.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ZephlinSDK {

struct ZephlinSDKData {
    std::string appName;
    std::string bundleName;
    std::string mediationSDKKey;
    std::string attributionKey;
    std::string androidGameKey;
    std::string androidSecretKey;
    std::string iOSGameKey;
    std::string iOSSecretKey;
    std::string androidBannerKey;
    std::string androidInterKey;
    std::string androidRewardedKey;
    std::string IOSBannerKey;
    std::string IOSInterKey;
    std::string IOSRewardedKey;
    std::string adNetworkAndroidAPPID;
    std::string adNetworkIOSAPPID;

    // From the sdk_* settings by key (engine::GameConfig::sdkKeys); a missing key reads empty.
    static ZephlinSDKData FromKeys(const std::map<std::string, std::string, std::less<>>& keys);
};

}  // namespace ZephlinSDK
