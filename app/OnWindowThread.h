#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <type_traits>
#include <utility>

namespace pictra {

// Runs call on the thread of context (the window's) and gives back its result: at once on that
// thread, from any other by a blocking queued call, the calling thread waiting for the answer.
// The window's thread must never wait for the caller meanwhile (see BackgroundWork).
template <class Call>
std::invoke_result_t<Call> OnWindowThread(QObject& context, Call call) {
  using Result = std::invoke_result_t<Call>;
  if (QThread::currentThread() == context.thread()) return call();
  if constexpr (std::is_void_v<Result>) {
    QMetaObject::invokeMethod(&context, std::move(call), Qt::BlockingQueuedConnection);
  } else {
    Result result{};
    QMetaObject::invokeMethod(&context, std::move(call), Qt::BlockingQueuedConnection, &result);
    return result;
  }
}

}  // namespace pictra
