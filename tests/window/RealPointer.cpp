#include "RealPointer.h"
#include "MessageLoopWait.h"

using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

RealPointer::RealPointer()
{
    juce::Desktop::getInstance().addGlobalMouseListener (this);
}

RealPointer::~RealPointer()
{
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
}

void RealPointer::seen (const juce::MouseEvent& e, bool buttonHeld)
{
    // While the button is held the pressed component may move under the pointer (the resize
    // corner does), and an event's screen position follows the component to where it is
    // now; the press's own screen position and the offset from it do not.
    lastSeen = buttonHeld ? e.source.getLastMouseDownPosition().roundToInt() + e.getOffsetFromDragStart() : e.getScreenPosition();
    ++eventsSeen;
}

void RealPointer::mouseDown (const juce::MouseEvent& e)
{
    seen (e, true);
    ++pressesSeen;
}

void RealPointer::mouseUp (const juce::MouseEvent& e)
{
    seen (e, true);
    ++releasesSeen;
}

AssertionResult RealPointer::focusWindowOf (juce::Component& component)
{
    if (auto result = MessageLoopWait::until ("the window of '" + component.getName() + "' to show", [&]
                                              { return component.isShowing() && component.getPeer() != nullptr; });
        ! result)
        return result;

    auto* peer = component.getPeer();
    const auto window = juce::String ((juce::uint64) (juce::pointer_sized_uint) peer->getNativeHandle());

    // windowmap --sync returns once the server shows the window (at once when it already does).
    if (auto result = xdotool ({ "windowmap", "--sync", window, "windowfocus", "--sync", window }); ! result)
        return result;

    return MessageLoopWait::until ("the framework to see its window take the X input focus", [&]
                                   { return component.getPeer() == peer && peer->isFocused() && juce::Process::isForegroundProcess(); });
}

AssertionResult RealPointer::moveTo (juce::Point<int> target)
{
    target = onScreen (target);

    // Where the pointer already is, the server sends no event to wait for.
    if (juce::Desktop::getMousePosition() == target)
        return AssertionSuccess();

    const int before = eventsSeen;

    if (auto result = xdotool ({ "mousemove", juce::String (target.x), juce::String (target.y) }); ! result)
        return result;

    return MessageLoopWait::until ("the framework to see the pointer at " + target.toString(), [&]
                                   { return eventsSeen > before && lastSeen == target; });
}

AssertionResult RealPointer::press (int button)
{
    const int before = pressesSeen;

    if (auto result = xdotool ({ "mousedown", juce::String (button) }); ! result)
        return result;

    return MessageLoopWait::until ("the framework to see the button go down at " + lastSeen.toString(), [&]
                                   { return pressesSeen > before; });
}

AssertionResult RealPointer::release (int button)
{
    const int before = releasesSeen;

    if (auto result = xdotool ({ "mouseup", juce::String (button) }); ! result)
        return result;

    return MessageLoopWait::until ("the framework to see the button come up at " + lastSeen.toString(), [&]
                                   { return releasesSeen > before; });
}

AssertionResult RealPointer::click (juce::Point<int> point, int button)
{
    if (auto result = moveTo (point); ! result)
        return result;

    // One xdotool call presses and releases, so that the two events carry nearly the same
    // time: the framework takes a button held for more than 300 ms as a long press, not a
    // click (a label then opens no editor; a popup menu opened by the press closes at a
    // release that late), and a slow build, a sanitizer's, would hold it that long if the
    // press had to be seen before the release was sent.
    const int pressesBefore = pressesSeen;
    const int releasesBefore = releasesSeen;

    if (auto result = xdotool ({ "click", juce::String (button) }); ! result)
        return result;

    return MessageLoopWait::until ("the framework to see the button go down and up at " + lastSeen.toString(), [&]
                                   { return pressesSeen > pressesBefore && releasesSeen > releasesBefore; });
}

AssertionResult RealPointer::drag (juce::Point<int> from, juce::Point<int> to, int steps)
{
    if (auto result = moveTo (from); ! result)
        return result;

    if (auto result = press(); ! result)
        return result;

    for (int step = 1; step <= steps; ++step)
        if (auto result = moveTo (from + (to - from) * step / steps); ! result)
            return result;

    return release();
}

AssertionResult RealPointer::type (const juce::String& text)
{
    return xdotool ({ "type", "--delay", "30", text });
}

AssertionResult RealPointer::key (const juce::String& keyName)
{
    return xdotool ({ "key", keyName });
}

AssertionResult RealPointer::xdotool (const juce::StringArray& arguments)
{
    juce::StringArray command { "xdotool" };
    command.addArray (arguments);
    const auto described = command.joinIntoString (" ");

    juce::ChildProcess process;

    if (! process.start (command, juce::ChildProcess::wantStdErr))
        return AssertionFailure() << "could not start " << described;

    if (auto finished = MessageLoopWait::until ("'" + described + "' to finish", [&]
                                                { return ! process.isRunning(); });
        ! finished)
    {
        process.kill();
        return finished;
    }

    if (const auto exitCode = process.getExitCode(); exitCode != 0)
        return AssertionFailure() << described << " failed (" << (int) exitCode << "): " << process.readAllProcessOutput();

    return AssertionSuccess();
}

juce::Point<int> RealPointer::onScreen (juce::Point<int> p)
{
    const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds (false);
    return { juce::jlimit (screen.getX(), screen.getRight() - 1, p.x), juce::jlimit (screen.getY(), screen.getBottom() - 1, p.y) };
}
