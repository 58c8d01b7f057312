/*
 * Logs exceptions caught at a callback boundary and hands them to the innermost open scope; open
 * scopes are chained through m_Outer.
 */
#include "ui/CallbackGuard.h"

#include "diag/Log.h"

namespace {

CallbackFailureScope* g_OpenFailureScope = nullptr;

} // namespace

CallbackFailureScope::CallbackFailureScope() : m_Outer(g_OpenFailureScope)
{
    g_OpenFailureScope = this;
}

CallbackFailureScope::~CallbackFailureScope()
{
    // Scopes must close in the reverse order of opening for this to restore the right one.
    g_OpenFailureScope = m_Outer;
}

void KeepCallbackFailure(const char* procedure, UINT message)
{
    // Needs a running catch handler; otherwise the pointer is null, which rethrow_exception does
    // not accept.
    const std::exception_ptr failure = std::current_exception();
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        LogPrintf("Exception in %s, message %#x: %s", procedure, message, e.what());
    } catch (...) {
        LogPrintf("Exception in %s, message %#x", procedure, message);
    }
    if (g_OpenFailureScope && !g_OpenFailureScope->m_Failure)
        g_OpenFailureScope->m_Failure = failure;
}
