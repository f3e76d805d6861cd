#pragma once
// A list of handlers an ad network raises one of its events on. Handlers run on the host's
// loop: the networks queue every event there (AdHub::post) before raising it.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace host::ads {

template <class... A>
class AdEvent {
public:
    void add(std::function<void(A...)> handler) { handlers_.push_back(std::move(handler)); }
    void clear() { handlers_.clear(); }
    size_t size() const { return handlers_.size(); }
    void raise(A... args) const {
        auto copy = handlers_; // a handler may attach more handlers
        for (const auto& h : copy)
            h(args...);
    }

private:
    std::vector<std::function<void(A...)>> handlers_;
};

} // namespace host::ads
