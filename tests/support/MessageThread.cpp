// Linked into test programs whose processors rely on timers (the settings file's write a
// moment after a change): the program's main thread is JUCE's message thread from before
// the first test, as in a host. JUCE starts its timer thread from the message thread, so a
// processor built before the message thread existed would leave every timer silent.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

namespace
{
class MessageThreadEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { juce::MessageManager::getInstance(); }

    void TearDown() override
    {
        juce::DeletedAtShutdown::deleteAll();
        juce::MessageManager::deleteInstance();
    }
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new MessageThreadEnvironment());
} // namespace
