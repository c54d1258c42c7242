#pragma once
// Runs a call on the thread of a QObject (the GUI thread) from any thread and
// waits for its result; on that thread itself the call runs at once. An
// exception the call throws is thrown again in the calling thread.

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace varnex::app {

inline bool onThreadOf(const QObject& context) {
    return QThread::currentThread() == context.thread();
}

template <class Call> std::invoke_result_t<Call> callOnThreadOf(QObject& context, Call call) {
    using Result = std::invoke_result_t<Call>;
    if (onThreadOf(context))
        return call();
    std::exception_ptr failure;
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(
            &context,
            [&] {
                try {
                    call();
                } catch (...) {
                    failure = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (failure)
            std::rethrow_exception(failure);
    } else {
        std::optional<Result> result;
        QMetaObject::invokeMethod(
            &context,
            [&] {
                try {
                    result.emplace(call());
                } catch (...) {
                    failure = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (failure)
            std::rethrow_exception(failure);
        // No result: the context went away before it ran the call.
        return result ? std::move(*result) : Result{};
    }
}

} // namespace varnex::app
