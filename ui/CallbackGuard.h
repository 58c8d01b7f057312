// No exception may cross the platform's frames, so every window and dialog procedure hands
// its messages to HandleAtBoundary, which catches at that boundary and calls
// KeepCallbackFailure. That logs the exception; while a CallbackFailureScope is open (a
// caller is creating a window and wants to hear of a failure), the first exception is also
// kept in that scope.
#pragma once

#include <windows.h>

#include <exception>

class CallbackFailureScope {
public:
    CallbackFailureScope();
    ~CallbackFailureScope();
    CallbackFailureScope(const CallbackFailureScope&) = delete;
    CallbackFailureScope& operator=(const CallbackFailureScope&) = delete;

    // The exception caught while the scope was open, or null.
    std::exception_ptr Failure() const { return m_Failure; }

private:
    friend void KeepCallbackFailure(const char* procedure, UINT message);

    std::exception_ptr m_Failure;
    CallbackFailureScope* m_Outer;
};

void KeepCallbackFailure(const char* procedure, UINT message);

// Runs one message of a window or dialog procedure through handle; an exception is kept
// (KeepCallbackFailure) and the message gets 0.
template <typename Result>
Result HandleAtBoundary(const char* procedure, Result (*handle)(HWND, UINT, WPARAM, LPARAM), HWND window, UINT message,
                        WPARAM wParam, LPARAM lParam)
{
    try {
        return handle(window, message, wParam, lParam);
    } catch (...) {
        KeepCallbackFailure(procedure, message);
        return 0;
    }
}
