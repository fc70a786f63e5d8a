// Linked into the test programs that open windows and load plug-ins: a program that
// crashes prints its stack to the error output before it ends as it would have, so a
// crash seen once in many runs leaves in the test's log where it happened. Frames in a
// loaded plug-in show as the library and an offset, for addr2line.
#include <csignal>
#include <execinfo.h>
#include <initializer_list>
#include <unistd.h>

namespace
{
void printStackAndEnd (int signalNumber)
{
    static const char header[] = "\n*** crashed, stack:\n";
    void* frames[64];
    const int count = backtrace (frames, 64);

    if (write (STDERR_FILENO, header, sizeof (header) - 1) > 0)
        backtrace_symbols_fd (frames, count, STDERR_FILENO);

    // The handler was reset on entry: the signal now ends the program as it would have.
    raise (signalNumber);
}

const bool installed = []
{
    // The first backtrace loads the unwinder, which must not happen inside the handler.
    void* warmUp[1];
    backtrace (warmUp, 1);

    struct sigaction action = {};
    action.sa_handler = printStackAndEnd;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset (&action.sa_mask);

    for (int signalNumber : { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT })
        sigaction (signalNumber, &action, nullptr);

    return true;
}();
} // namespace
