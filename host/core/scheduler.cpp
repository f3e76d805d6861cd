// Deferred and repeating calls by method name, and the resumption of timed sequences.
#include <algorithm>

#include "host/core/log.h"
#include "host/core/scheduler_types.h"
#include "host/core/world.h"

namespace host {

// earliestDue_ is a lower bound on the due times in invokes_, which lets runInvokes skip the scan
// in frames where nothing can be due. Its old value means nothing while the list is empty, so the
// first entry overwrites it.
void World::addInvoke(const InvokeEntry& e) {
    if (invokes_.empty() || e.due < earliestDue_) earliestDue_ = e.due;
    invokes_.push_back(e);
}

void World::invoke(Behaviour& owner, std::string_view method, double delay, double period, bool repeating) {
    const MethodInfo* m = owner.type().method(method);
    if (!m) {
        log::errorf("Invoke: {} on '{}' has no method '{}'", owner.type().name, owner.gameObject().name,
                    method);
        return;
    }
    InvokeEntry e;
    // A negative delay counts as zero. The order number, taken from a rising counter, settles ties
    // between calls with equal due times.
    e.due = time_.time + std::max(0.0, delay);
    e.order = ++invokeOrder_;
    e.period = period;
    e.repeating = repeating;
    e.owner = owner.id();
    e.method = m;
    // A call made while the due calls run waits for the next frame, so a zero delay cannot loop.
    e.notBeforeFrame = runningInvokes_ ? time_.frameCount + 1 : 0;
    addInvoke(e);
}

// Only marks entries, because runInvokes may be walking invokesDue_ when a called method cancels
// something. The marked ones are dropped by a later scan or purge. An empty method name matches
// every call of the owner.
void World::cancelInvoke(const Behaviour& owner, std::string_view method) {
    for (auto* list : {&invokes_, &invokesDue_})
        for (InvokeEntry& e : *list)
            if (e.owner == owner.id() && (method.empty() || e.method->name == method)) e.cancelled = true;
}

// A call counts as taken once it starts, so a one-shot method asking about itself gets false
// unless another call to it is queued. A repeating one gets true, since its next call is queued
// before it runs.
bool World::isInvoking(const Behaviour& owner, std::string_view method) const {
    for (const auto* list : {&invokes_, &invokesDue_})
        for (const InvokeEntry& e : *list)
            if (!e.cancelled && e.owner == owner.id() && (method.empty() || e.method->name == method))
                return true;
    return false;
}

size_t World::pendingInvokeCount() const {
    auto live = [](const InvokeEntry& e) { return !e.cancelled; };
    return size_t(std::count_if(invokes_.begin(), invokes_.end(), live) +
                  std::count_if(invokesDue_.begin(), invokesDue_.end(), live));
}

// Frame times are floats: five frames of 0.02 s add up to a hair under 0.1 s, and a call due at
// 0.1 s must still fire in the fifth frame.
constexpr double dueTolerance = 1e-5;

// Moves the calls due in this frame to invokesDue_, in calling order; the others stay in the
// order they were made. Cancelled calls are dropped on the way.
void World::takeDueInvokes(long frame) {
    // The list is compacted in place: kept never exceeds i, so an entry is overwritten only after
    // it has been read. An entry that is due but held back by notBeforeFrame stays in the list.
    const double now = time_.time + dueTolerance;
    invokesDue_.clear();
    size_t kept = 0;
    double earliest = 0;
    for (size_t i = 0; i < invokes_.size(); ++i) {
        const InvokeEntry& e = invokes_[i];
        if (e.cancelled) continue;
        if (e.due <= now && e.notBeforeFrame <= frame) {
            invokesDue_.push_back(e);
            continue;
        }
        if (kept == 0 || e.due < earliest) earliest = e.due;
        if (kept != i) invokes_[kept] = e;
        ++kept;
    }
    invokes_.resize(kept);
    // This is 0 when nothing was kept, which does no harm: addInvoke and runInvokes both test for
    // an empty list before they read it.
    earliestDue_ = earliest;
    // Calls made in order with equal delays are already in calling order; sort only otherwise.
    if (!std::is_sorted(invokesDue_.begin(), invokesDue_.end(), runsBefore))
        std::stable_sort(invokesDue_.begin(), invokesDue_.end(), runsBefore);
}

void World::runInvokes() {
    const long frame = time_.frameCount;
    if (invokes_.empty() || earliestDue_ > time_.time + dueTolerance) {
        // Cancelled entries would otherwise pile up while nothing is due. With 100 entries the
        // purge runs at 49 live ones but not at 50, so its cost is spread over many cancellations.
        if (invokes_.size() > 64 && pendingInvokeCount() * 2 < invokes_.size())
            std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
        return;
    }
    takeDueInvokes(frame);
    runningInvokes_ = true;
    const double now = time_.time + dueTolerance;
    // Walks by index and copies the entry, because a repeating call may be inserted into this same
    // vector below, which can move its elements.
    for (size_t i = 0; i < invokesDue_.size(); ++i) {
        if (invokesDue_[i].cancelled) continue;
        const InvokeEntry e = invokesDue_[i];
        invokesDue_[i].cancelled = true; // taken: no longer pending
        Object* o = resolve(e.owner);
        // The id's generation is checked by resolve, so the slot still holds the behaviour.
        auto* owner = static_cast<Behaviour*>(o);
        if (!owner || owner->removed_) continue; // its object is gone: the call goes with it
        if (e.repeating) {
            // The next call is queued before the current one runs, so the method can stop its own
            // repetition with cancelInvoke.
            InvokeEntry next = e;
            next.cancelled = false;
            next.order = ++invokeOrder_;
            if (e.period > 0) {
                // Counting from the due time and not from the current time keeps the rhythm. With
                // a period of 0.02, a call due at 1.00 and the clock at 1.05, calls run for 1.00,
                // 1.02 and 1.04, and the one for 1.06 goes back to invokes_.
                next.due = e.due + e.period; // catches up when a frame spans several periods
            } else {
                // A period of zero or less would be due again at once, forever, so it is held to
                // one call per frame.
                next.due = time_.time;
                next.notBeforeFrame = frame + 1;
            }
            if (next.due <= now && next.notBeforeFrame <= frame) {
                // Due again in this frame: it takes its place among the calls still to run.
                auto at =
                    std::upper_bound(invokesDue_.begin() + long(i) + 1, invokesDue_.end(), next, runsBefore);
                invokesDue_.insert(at, next);
            } else {
                addInvoke(next);
            }
        }
        callMethod(*owner, *e.method, {}, e.method->name.c_str());
    }
    invokesDue_.clear();
    runningInvokes_ = false;
}

void World::callMethod(Behaviour& target, const MethodInfo& method, const Value& arg, const char* context) {
    // A method that returns a sequence only creates it here, suspended before its first statement.
    // startSequence then runs the body, and is skipped if s stayed empty.
    if (method.returnsSequence) {
        Sequence s;
        guarded(target, context, [&] { s = method.begin(target, arg); });
        if (s) startSequence(target, std::move(s), method.name);
        return;
    }
    guarded(target, context, [&] { method.call(target, arg); });
}

// ---------------------------------------------------------------- sequences

SequenceHandle World::startSequence(Behaviour& owner, Sequence sequence, std::string name) {
    // An empty sequence gives an empty handle. On the early returns the parameter still owns the
    // coroutine and destroys it; after release() the runner's root handle is the only way to free
    // it.
    if (!sequence) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.removed_) {
        log::warnf("StartCoroutine: '{}' is inactive, so {} cannot start a sequence", owner.gameObject().name,
                   owner.type().name);
        return {};
    }
    auto r = std::make_unique<SequenceRunner>();
    r->id = nextSequenceId_++;
    r->owner = owner.id();
    r->ownerObject = owner.gameObject().id();
    r->name = std::move(name);
    r->root = sequence.release();
    // Must be set before the first resume, since the awaiters find the runner through the promise
    // when they record a wait.
    r->root.promise().runner = r.get();
    r->leaf = r->root;
    // The runner lives on the heap, so this reference survives growth of runners_ when the
    // sequence starts others during its first run.
    SequenceRunner& ref = *r;
    runners_.push_back(std::move(r));
    resume(ref);
    // The id is copied before reaping, because a sequence that finished without waiting is
    // destroyed by the next line.
    SequenceHandle h{ref.id};
    if (resumeDepth_ == 0) reapSequences();
    return h;
}

// Continues the innermost sequence, not the root. When a nested one ends, control passes to its
// parent within this same call, so one resume can cross several levels before it returns at the
// next wait. The old wait is cleared first, as the body records a new one while it runs.
void World::resume(SequenceRunner& r) {
    if (r.cancelled || r.finished) return;
    r.kind = WaitKind::None;
    r.predicate = nullptr;
    r.running = true;
    ++resumeDepth_;
    r.leaf.resume();
    --resumeDepth_;
    r.running = false;
    if (r.root.done()) {
        r.finished = true;
        sequencesEnded_ = true;
        // Errors of nested sequences arrive here too, unless a parent catches them: await_resume
        // rethrows each into its parent until one leaves the root.
        if (auto error = r.root.promise().error) {
            auto* owner = dynamic_cast<Behaviour*>(resolve(r.owner));
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                if (owner)
                    reportCallbackError(*owner, "sequence", e);
                else
                    log::errorf("{} in a sequence", e.what());
            } catch (...) {
                log::error("unknown exception in a sequence");
            }
        }
    }
}

void World::resumeSequences(WaitKind kind) {
    // The physics-step and end-of-frame passes are skipped while no sequence waits for them.
    bool* waiting = kind == WaitKind::PhysicsStep  ? &waitingForStep_
                    : kind == WaitKind::EndOfFrame ? &waitingForEndOfFrame_
                                                   : nullptr;
    if (waiting && !*waiting) {
        if (resumeDepth_ == 0) reapSequences();
        return;
    }
    if (waiting) *waiting = false; // set again by whoever still waits after this pass
    const long frame = time_.frameCount;
    // The count is fixed up front: sequences started during the pass have already run to their
    // first wait and are not visited. Indexing is needed because starting them can reallocate
    // runners_.
    const size_t n = runners_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceRunner* r = runners_[i].get();
        if (r->finished || r->cancelled) continue;
        if (r->running) {
            if (waiting && r->kind == kind) *waiting = true;
            continue;
        }
        bool due = false;
        switch (kind) {
        case WaitKind::NextFrame:
            // A wait recorded in this frame never ends in it, so even WaitForSeconds{0} resumes in
            // the next frame at the earliest.
            if (r->suspendFrame >= frame) break;
            due = r->kind == WaitKind::NextFrame ||
                  (r->kind == WaitKind::Seconds && time_.time + dueTolerance >= r->resumeAt) ||
                  (r->kind == WaitKind::Until && r->predicate && r->predicate());
            break;
        case WaitKind::PhysicsStep:
            // A wait recorded at step count 7 resumes once the count has reached 8.
            due = r->kind == WaitKind::PhysicsStep && r->suspendStep < time_.physicsStepCount;
            break;
        case WaitKind::EndOfFrame:
            due = r->kind == WaitKind::EndOfFrame;
            break;
        default:
            break;
        }
        if (due)
            resume(*r);
        else if (waiting && r->kind == kind)
            *waiting = true; // waits for a later step
    }
    if (resumeDepth_ == 0) reapSequences();
}

void World::reapSequences() {
    // While a resume is on the stack, callers still hold runner pointers and coroutine frames are
    // executing, so nothing may be destroyed. The outermost caller reaps after the depth is back
    // to zero.
    if (resumeDepth_ > 0) return;
    // Nothing to reap unless a sequence ended or was stopped since the last look.
    if (!sequencesEnded_) return;
    sequencesEnded_ = false;
    std::erase_if(runners_, [this](const std::unique_ptr<SequenceRunner>& r) {
        if (!(r->finished || r->cancelled)) return false;
        if (r->running) {
            sequencesEnded_ = true; // reaped once it has come back
            return false;
        }
        // Destroying the root frame is enough: the nested Sequence objects awaited in it are part
        // of that frame, and their destructors free the inner frames.
        if (r->root) r->root.destroy();
        return true;
    });
}

// Matches by scene object, so it covers sequences of all its behaviours. A sequence that triggers
// this itself runs on to its next suspension and is not resumed after that.
void World::endSequencesOf(const GameObject& go) {
    for (auto& r : runners_)
        if (r->ownerObject == go.id() && !r->cancelled) r->cancelled = sequencesEnded_ = true;
    if (resumeDepth_ == 0) reapSequences();
}

// Stops sequences of this one behaviour; an empty name matches all of them.
void World::stopSequences(const Behaviour& owner, std::string_view name) {
    for (auto& r : runners_)
        if (r->owner == owner.id() && (name.empty() || r->name == name) && !r->cancelled)
            r->cancelled = sequencesEnded_ = true;
    if (resumeDepth_ == 0) reapSequences();
}

void World::stopSequence(SequenceHandle handle) {
    for (auto& r : runners_)
        if (r->id == handle.id && !r->cancelled) r->cancelled = sequencesEnded_ = true;
    if (resumeDepth_ == 0) reapSequences();
}

size_t World::liveSequenceCount() const {
    return size_t(std::count_if(runners_.begin(), runners_.end(),
                                [](const auto& r) { return !r->finished && !r->cancelled; }));
}

// Records when the wait began, in frames and in physics steps, for resumeSequences to compare
// with. The two flags must be raised here, or the pass for that kind would be skipped and the
// sequence never woken.
void World::setWait(SequenceRunner& r, WaitKind kind, double seconds, std::function<bool()> predicate) {
    if (kind == WaitKind::PhysicsStep) waitingForStep_ = true;
    if (kind == WaitKind::EndOfFrame) waitingForEndOfFrame_ = true;
    r.kind = kind;
    r.resumeAt = time_.time + seconds;
    r.suspendFrame = time_.frameCount;
    r.suspendStep = time_.physicsStepCount;
    r.predicate = std::move(predicate);
}

// ---------------------------------------------------------------- the coroutine plumbing

std::coroutine_handle<>
Sequence::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    // With a parent, leaf moves back to it before it continues, so its next wait resumes the right
    // frame. Without one, the no-op handle returns control to World::resume, which then finds the
    // root done.
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.runner)
            p.runner->leaf = std::coroutine_handle<promise_type>::from_address(p.continuation.address());
        return p.continuation;
    }
    return std::noop_coroutine();
}

// Links the child to its parent and runner, then returns the child's handle so that it starts at
// once in place of the parent. leaf must already name the child, as it may reach a wait
// immediately.
std::coroutine_handle<> Sequence::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    promise_type& child = h_.promise();
    child.runner = parent.promise().runner;
    child.continuation = parent;
    if (child.runner) child.runner->leaf = h_;
    return h_;
}

void Sequence::await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

namespace detail {
void setWait(std::coroutine_handle<Sequence::promise_type> h, WaitKind kind, double seconds,
             std::function<bool()> predicate) {
    SequenceRunner* r = h.promise().runner;
    World* w = World::current();
    if (r && w) w->setWait(*r, kind, seconds, std::move(predicate));
}
} // namespace detail

} // namespace host
