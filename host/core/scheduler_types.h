#pragma once
// Records of the World's scheduler: pending deferred calls and live sequences.
#include <coroutine>
#include <functional>
#include <string>

#include "host/core/object_id.h"
#include "host/core/sequence.h"

namespace host {

struct MethodInfo;

struct InvokeEntry {
    double due = 0;
    unsigned long long order = 0;
    double period = 0;
    bool repeating = false;
    bool cancelled = false;
    long notBeforeFrame = 0;
    ObjectId owner;
    const MethodInfo* method = nullptr;
};

// Calling order: the earliest due first, ties in the order they were made.
inline bool runsBefore(const InvokeEntry& a, const InvokeEntry& b) {
    if (a.due != b.due) return a.due < b.due;
    return a.order < b.order;
}

struct SequenceRunner {
    unsigned long long id = 0;
    ObjectId owner;       // the behaviour
    ObjectId ownerObject; // its scene object
    std::string name;     // the method name when begun by name
    std::coroutine_handle<Sequence::promise_type> root;
    std::coroutine_handle<Sequence::promise_type> leaf; // innermost running sequence
    WaitKind kind = WaitKind::None;
    double resumeAt = 0;
    long suspendFrame = 0;
    long suspendStep = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool finished = false;
    bool cancelled = false;
};

} // namespace host
