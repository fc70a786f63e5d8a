/*
 * Routes each MIDI event of a block on the audio thread. Program changes go to the mailbox,
 * controllers go to the learn engine along with the current learn mode, and notes on the lowest
 * channels go to the engine. The learn engine's callback edits the bank as one gesture and writes
 * the read-out.
 */
#include "MidiLearnService.h"
#include "../engine/Engine.h"
#include "ParameterBank.h"

MidiLearnService::MidiLearnService (ParameterBank& parameterBank, RequestMailbox& mailbox, Engine& audioEngine, std::function<void (int)> readout)
    : bank (parameterBank), requests (mailbox), engine (audioEngine), showInReadout (std::move (readout)), learning (bank.getRecords(), [this] (int index, float value)
                                                                                                                     {
                    bank.editAsOneGesture (index, value);
                    showInReadout (index); })
{
}

void MidiLearnService::handleEvent (const juce::MidiMessageMetadata& event)
{
    const auto* data = event.data;

    if (event.numBytes < 2)
        return;

    const int status = data[0] & 0xf0;
    const int channel = data[0] & 0x0f;

    // A program change carries two bytes, so it needs only the length check above. Controller and
    // note messages also need a third byte.
    if (status == 0xc0)
    {
        requests.postProgramChange (data[1] & 0x7f);
    }
    else if (status == 0xb0 && event.numBytes >= 3)
    {
        learning.handleController (data[1] & 0x7f, data[2] & 0x7f, isLearnModeOn());
    }
    else if ((status == 0x90 || status == 0x80) && channel < Engine::numLfos && event.numBytes >= 3)
    {
        engine.handleNote (channel, data[1] & 0x7f, data[2] & 0x7f, status == 0x90);
    }
}
