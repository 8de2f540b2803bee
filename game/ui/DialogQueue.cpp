#include "game/ui/DialogQueue.h"

namespace game {

void DialogQueue::LateUpdate() {
    waiting_.resize(dialogs.size(), false);
    if (up_ && !up_->activeSelf()) up_ = nullptr;
    for (size_t i = 0; i < dialogs.size(); ++i) {
        engine::GameObject* d = dialogs[i].Get();
        if (!d || !d->activeSelf() || d == up_.Get()) continue;
        if (!up_) {
            up_ = d;
            waiting_[i] = false;
            continue;
        }
        d->SetActive(false);
        waiting_[i] = true;
    }
    if (up_) return;
    for (size_t i = 0; i < dialogs.size(); ++i) {
        if (!waiting_[i] || !dialogs[i]) continue;
        waiting_[i] = false;
        up_ = dialogs[i].Get();
        up_->SetActive(true);
        return;
    }
}

std::vector<engine::GameObject*> DialogQueue::Waiting() const {
    std::vector<engine::GameObject*> out;
    for (size_t i = 0; i < dialogs.size() && i < waiting_.size(); ++i)
        if (waiting_[i] && dialogs[i]) out.push_back(dialogs[i].Get());
    return out;
}

}  // namespace game
