// The one way back to the GUI thread.
//
// GTK takes calls on its main thread only. A worker that needs the window
// hands a function to RunOnGuiThread, which runs it there (directly when the
// caller is the GUI thread already) and gives its result back. Nothing else
// in the program marshals.
//
// The worker waits in short slices and gives up, throwing GuiGone, when the
// window is going away (SetGuiClosing) before the function has started; the
// caller turns that into the safe answer. Once the function has started the
// worker waits for its end, because the function may use the caller's locals.
// PostToGuiThread is the same way without the wait, for calls nobody
// answers.
#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

namespace ostrel {

// The GUI cannot answer any more: the application is shutting down.
struct GuiGone : std::exception {
  const char* what() const noexcept override { return "GUI gone"; }
};

// Set by the application when its window goes away, before it joins its
// workers, so that waiting workers return instead of stranding shutdown.
void SetGuiClosing(bool closing);
bool GuiClosing();

namespace gui_thread_detail {

bool OnGuiThread();
// False when there is no application to post to.
bool PostToGui(std::function<void()> call);

// What the worker and the posted call share; it lives until both are done.
template <class R>
struct Call {
  std::function<R()> work;
  std::promise<R> result;
  std::mutex lock;
  bool started = false;
  bool abandoned = false;

  void Run() {
    {
      std::lock_guard guard(lock);
      if (abandoned) return;
      started = true;
    }
    try {
      if constexpr (std::is_void_v<R>) {
        work();
        result.set_value();
      } else {
        result.set_value(work());
      }
    } catch (...) {
      result.set_exception(std::current_exception());
    }
  }

  // True when the worker may leave without the answer.
  bool Abandon() {
    std::lock_guard guard(lock);
    if (started) return false;
    abandoned = true;
    return true;
  }
};

inline constexpr std::chrono::milliseconds kWaitSlice{20};

}  // namespace gui_thread_detail

// Runs f on the GUI thread and returns its result (or rethrows its
// exception). Throws GuiGone when the GUI went away before f could start.
template <class F>
auto RunOnGuiThread(F&& f) -> std::invoke_result_t<F&> {
  using R = std::invoke_result_t<F&>;
  namespace d = gui_thread_detail;
  if (d::OnGuiThread()) return f();
  if (GuiClosing()) throw GuiGone();

  auto call = std::make_shared<d::Call<R>>();
  call->work = [&f]() -> R { return f(); };
  std::future<R> answer = call->result.get_future();
  if (!d::PostToGui([call] { call->Run(); })) throw GuiGone();

  while (answer.wait_for(d::kWaitSlice) != std::future_status::ready) {
    if (GuiClosing() && call->Abandon()) throw GuiGone();
  }
  return answer.get();
}

// Runs f on the GUI thread without waiting for it: at once when the caller
// is the GUI thread, else later. f must own what it uses. Does nothing when
// there is no application.
template <class F>
void PostToGuiThread(F&& f) {
  namespace d = gui_thread_detail;
  if (d::OnGuiThread()) {
    f();
    return;
  }
  d::PostToGui(std::function<void()>(std::forward<F>(f)));
}

}  // namespace ostrel
