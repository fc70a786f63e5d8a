// The editor inside a host's window, driven with real pointer and key events from xdotool:
// a value typed through a knob's menu reaches the host as the parameter's new value. The
// host sees nothing of the plug-in's components, so every wait watches what an outside
// observer can: the X windows, their pixels and the input focus, and the host's parameter.

#include "../../src/params/ParameterTextReader.h"
#include "../window/MessageLoopWait.h"
#include "../window/RealPointer.h"
#include "../window/StrandedXEvents.h"
#include "LoadedPlugin.h"
#include "XErrors.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <atomic>
#include <thread>

namespace
{
// Where Filter 1's Cutoff knob sits in the editor at its first size of 1000 x 700: the
// layout is in fractions of the editor's size.
constexpr int editorWidth = 1000, editorHeight = 700;
constexpr int filter1Cutoff = 7;
const juce::Point<int> cutoffKnob { 377, 85 };
constexpr juce::uint32 menuHighlight = 0x5bffff; // the accent colour a lit menu item is filled with
constexpr juce::uint32 selectedText = 0x2d7f7f; // the value field's selected text: half the accent over black

/** A connection of the test's own to the X server, for looking at windows from outside. */
class XObserver
{
public:
    XObserver() : display (XOpenDisplay (nullptr)) {}
    ~XObserver()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    bool isOpen() const { return display != nullptr; }

    /** The viewable top-level windows that bypass the window manager, as menus do. */
    std::vector<::Window> popups() const
    {
        std::vector<::Window> found;
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;

        if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
            return found;

        for (unsigned int i = 0; i < count; ++i)
        {
            XWindowAttributes attributes {};

            if (XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.map_state == IsViewable && attributes.override_redirect)
                found.push_back (children[i]);
        }

        XFree (children);
        return found;
    }

    juce::Rectangle<int> screenBounds (::Window window) const
    {
        XWindowAttributes attributes {};
        ::Window child = 0;
        int x = 0, y = 0;

        if (XGetWindowAttributes (display, window, &attributes) == 0
            || XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child) == 0)
            return {};

        return { x, y, attributes.width, attributes.height };
    }

    /** The colour of one pixel of a window, as 0xRRGGBB. */
    juce::uint32 pixel (::Window window, int x, int y) const
    {
        auto* image = XGetImage (display, window, x, y, 1, 1, AllPlanes, ZPixmap);

        if (image == nullptr)
            return 0;

        const auto value = (juce::uint32) XGetPixel (image, 0, 0) & 0xffffff;
        XDestroyImage (image);
        return value;
    }

    /** The window that has the input focus. */
    ::Window focus() const
    {
        ::Window window = 0;
        int revert = 0;
        XGetInputFocus (display, &window, &revert);
        return window;
    }

    /** Whether the window lies inside `ancestor`, below it. */
    bool isInside (::Window window, ::Window ancestor) const
    {
        while (window != 0 && window != DefaultRootWindow (display))
        {
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;

            if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
                return false;

            if (children != nullptr)
                XFree (children);

            if (parent == ancestor)
                return true;

            window = parent;
        }

        return false;
    }

    /** The first viewable window of this size below `window` that has no window inside
        it: a toolkit's own window, whose components are drawn rather than windowed. */
    ::Window viewableLeafInside (::Window window, juce::Point<int> size, int depth = 0) const
    {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;

        if (depth > 4 || XQueryTree (display, window, &root, &parent, &children, &count) == 0)
            return 0;

        ::Window found = 0;

        for (unsigned int i = 0; i < count && found == 0; ++i)
        {
            XWindowAttributes attributes {};

            if (XGetWindowAttributes (display, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
                continue;

            ::Window r = 0, p = 0, *inner = nullptr;
            unsigned int innerCount = 0;
            XQueryTree (display, children[i], &r, &p, &inner, &innerCount);

            if (inner != nullptr)
                XFree (inner);

            if (innerCount == 0 && attributes.width == size.x && attributes.height == size.y)
                found = children[i];
            else
                found = viewableLeafInside (children[i], size, depth + 1);
        }

        if (children != nullptr)
            XFree (children);

        return found;
    }

    /** The windows below `window`, for a failure's message. */
    juce::String describeTree (::Window window, int depth = 0) const
    {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        XWindowAttributes attributes {};
        XGetWindowAttributes (display, window, &attributes);
        auto text = juce::String::repeatedString ("  ", depth) + juce::String::toHexString ((juce::int64) window) + " " + juce::String (attributes.width) + "x" + juce::String (attributes.height) + (attributes.map_state == IsViewable ? " viewable" : " hidden") + "\n";

        if (depth < 5 && XQueryTree (display, window, &root, &parent, &children, &count) != 0)
        {
            for (unsigned int i = 0; i < count; ++i)
                text += describeTree (children[i], depth + 1);

            if (children != nullptr)
                XFree (children);
        }

        return text;
    }

private:
    Display* display;
};

class HostedEditor : public LoadedPlugin
{
protected:
    HostedEditor() : LoadedPlugin (256) {}

    void SetUp() override
    {
        ASSERT_TRUE (observer.isOpen());
        LoadedPlugin::SetUp();

        if (HasFatalFailure())
            return;

        instance->setPlayConfigDetails (2, 2, 44100.0, 256);
        instance->prepareToPlay (44100.0, 256);

        // An LV2 host hears of edits through the plug-in's ports while it processes.
        audio = std::thread ([this]
                             {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;

            while (! stop.load())
            {
                buffer.clear();
                instance->processBlock (buffer, midi);
                std::this_thread::sleep_for (std::chrono::milliseconds (5));
            } });
    }

    void TearDown() override
    {
        stop = true;

        if (audio.joinable())
            audio.join();

        LoadedPlugin::TearDown();
    }

    /** MessageLoopWait::until, waking the plug-in's own windows now and then as well. The
        plug-in reads its X connection as the framework in this program does, and the
        pointer polls of its open menu can leave a real click waiting in its queue. */
    ::testing::AssertionResult waitFor (const juce::String& what, const std::function<bool()>& condition)
    {
        int calls = 0;

        return MessageLoopWait::until (what, [&]
                                       {
            if (++calls % 10 == 0)
                StrandedXEvents::release (pluginWindows);

            return condition(); });
    }

    XObserver observer;
    std::atomic<bool> stop { false };
    std::thread audio;
    std::vector<unsigned long> pluginWindows; // the plug-in's window and its menu, once seen
};
} // namespace

TEST_P (HostedEditor, AValueTypedThroughAKnobsMenuReachesTheHost)
{
    // Compared as normalised values: an LV2 host has no value texts.
    const auto typed = ParameterTextReader::read (filter1Cutoff, "2 kHz", ParameterTextReader::defaultTempo), initial = ParameterTextReader::read (filter1Cutoff, "11000 Hz", ParameterTextReader::defaultTempo);
    ASSERT_TRUE (typed.ok() && initial.ok());
    auto* cutoff = parameterNamed ("Filter1_Cutoff");
    ASSERT_NE (cutoff, nullptr);
    ASSERT_NEAR (cutoff->getValue(), initial.normalised, 1.0e-6f);

    keepXErrorsNonFatal();
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    keepXErrorsNonFatal();
    editor->addToDesktop (0);
    editor->setTopLeftPosition (0, 0);
    editor->setVisible (true);

    ASSERT_TRUE (MessageLoopWait::until ("the plug-in's editor to take its first size", [&]
                                         { return editor->getWidth() == editorWidth && editor->getHeight() == editorHeight; }))
        << "the host's window is " << editor->getWidth() << " x " << editor->getHeight();
    const auto hostWindow = (::Window) (juce::pointer_sized_uint) editor->getPeer()->getNativeHandle();
    const auto knob = observer.screenBounds (hostWindow).getPosition() + cutoffKnob;

    // The plug-in's own window, the innermost one, shows inside the host's.
    ::Window pluginWindow = 0;
    ASSERT_TRUE (MessageLoopWait::until ("the plug-in's window to show inside the host's", [&]
                                         { return (pluginWindow = observer.viewableLeafInside (hostWindow, { editorWidth, editorHeight })) != 0; }))
        << observer.describeTree (hostWindow).toStdString();
    pluginWindows.push_back (pluginWindow);

    // A right-click on the knob opens its menu, a window of its own.
    const auto before = observer.popups();
    ASSERT_TRUE (RealPointer::xdotool ({ "mousemove", juce::String (knob.x), juce::String (knob.y), "click", "3" }));
    ::Window menu = 0;
    ASSERT_TRUE (waitFor ("the knob's menu to open", [&]
                          {
        for (auto w : observer.popups())
            if (std::find (before.begin(), before.end(), w) == before.end())
                menu = w;
        return menu != 0; }));
    const auto menuOpenedAt = juce::Time::getMillisecondCounter();
    pluginWindows.push_back (menu);
    const auto isOpen = [&] (::Window w)
    {
        const auto open = observer.popups();
        return std::find (open.begin(), open.end(), w) != open.end();
    };
    const auto menuBounds = observer.screenBounds (menu);

    // Onto the first item, "Type a value…", from just beside it, until it lights up; the
    // menu takes no notice of a button that comes up within 250 ms of its opening.
    const juce::Point<int> firstItem { menuBounds.getX() + menuBounds.getWidth() / 2, menuBounds.getY() + 10 };
    ASSERT_TRUE (RealPointer::xdotool ({ "mousemove", juce::String (firstItem.x - 2), juce::String (firstItem.y) }));
    ASSERT_TRUE (RealPointer::xdotool ({ "mousemove", juce::String (firstItem.x), juce::String (firstItem.y) }));
    ASSERT_TRUE (waitFor ("the menu's first item to light up under the pointer", [&]
                          { return observer.pixel (menu, 4, 10) == menuHighlight && juce::Time::getMillisecondCounter() - menuOpenedAt > 300; }));
    ASSERT_TRUE (RealPointer::xdotool ({ "click", "1" }));

    // The menu closes, the value field shows over the knob with its text selected (in the
    // full colour of a focused field), and the input focus is in the plug-in's window. Keys
    // typed while the menu is still there would go to the menu, and the field opens only
    // after the menu has gone, on the plug-in's own message loop (a VST host drives that
    // loop from its idle calls).
    ASSERT_TRUE (waitFor ("the menu to close and the value field to show and take the input focus", [&]
                          { return ! isOpen (menu)
                                   && observer.pixel (pluginWindow, cutoffKnob.x, cutoffKnob.y) == selectedText
                                   && observer.isInside (observer.focus(), hostWindow); }))
        << "the menu is " << (isOpen (menu) ? "open" : "closed")
        << ", over the knob " << juce::String::toHexString ((int) observer.pixel (pluginWindow, cutoffKnob.x, cutoffKnob.y)).toStdString()
        << ", the input focus " << (observer.isInside (observer.focus(), hostWindow) ? "in" : "outside") << " the plug-in's window";
    ASSERT_TRUE (RealPointer::type ("2 kHz"));
    ASSERT_TRUE (RealPointer::key ("Return"));
    ASSERT_TRUE (waitFor ("the host to hear of the typed 2 kHz", [&]
                          { return std::abs (cutoff->getValue() - typed.normalised) < 1.0e-6f; }))
        << "the host has " << cutoff->getValue() << " (" << cutoff->getCurrentValueAsText() << "), not " << typed.normalised;

    editor->setVisible (false);
    editor->removeFromDesktop();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

// VST3 and VST. This host's LV2 embedding passes the pointer's moves to the plug-in's
// window (the knob's tooltip shows) but no button press, so no menu opens and no drag
// moves a knob, while the same clicks work in jalv.gtk3.
INSTANTIATE_TEST_SUITE_P (Formats, HostedEditor, ::testing::Values (builtFormats[0], builtFormats[2]), formatCaseName);
