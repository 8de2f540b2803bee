/*
 * Settles once per frame which watched dialog is up: it forgets a closed one, lets an urgent one
 * take over, puts the other open ones away, and reopens a waiting one if none is up. The waiting
 * marks go by position in the dialog list, so its order must not change while something waits.
 */
#include "game/ui/DialogQueue.h"

namespace game {

bool DialogQueue::IsUrgent(const engine::GameObject* d) const {
    for (const engine::Ref<engine::GameObject>& u : urgent)
        if (u.Get() == d) return true;
    return false;
}

void DialogQueue::PutAway(size_t index) {
    dialogs[index]->SetActive(false);
    waiting_[index] = true;
}

void DialogQueue::LateUpdate() {
    waiting_.resize(dialogs.size(), false);
    if (up_ && !up_->activeSelf()) up_ = nullptr;
    // An urgent dialog opening covers the one up: that one waits for it.
    for (size_t i = 0; i < dialogs.size() && up_ && !IsUrgent(up_.Get()); ++i) {
        engine::GameObject* d = dialogs[i].Get();
        if (!d || !d->activeSelf() || d == up_.Get() || !IsUrgent(d)) continue;
        for (size_t j = 0; j < dialogs.size(); ++j)
            if (dialogs[j].Get() == up_.Get()) PutAway(j);
        up_ = d;
        // It may have been waiting when other code opened it; a mark left behind would open it
        // again after it closes.
        waiting_[i] = false;
    }
    for (size_t i = 0; i < dialogs.size(); ++i) {
        engine::GameObject* d = dialogs[i].Get();
        if (!d || !d->activeSelf() || d == up_.Get()) continue;
        if (!up_) {
            up_ = d;
            waiting_[i] = false;
            continue;
        }
        PutAway(i);
    }
    // With A up and B and C waiting, closing A reopens only B; C waits until B closes.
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
