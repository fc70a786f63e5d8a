#include "MidiLearnEngine.h"
#include "../plugin/MorvantaAudioProcessor.h"

void MidiLearnEngine::handleController (int controller, int value)
{
    const bool learning = owner.midiLearnMode.load (std::memory_order_acquire);

    for (int i = 0; i < MorvantaAudioProcessor::numParameters; ++i)
    {
        auto& record = owner.getParameterRecord (i);

        if (learning && record.isLearnArmed())
        {
            record.setCcNumber (controller);
            record.setLearnArmed (false);
        }

        if (controller != record.getCcNumber())
            continue;

        const float v = (float) value / 127.0f;
        owner.beginParameterChangeGesture (i);
        owner.setParameter (i, v);
        owner.sendParamChangeMessageToListeners (i, v);
        owner.endParameterChangeGesture (i);
        owner.writeReadout (i);
    }
}

void MidiLearnEngine::clearMap() noexcept
{
    for (int i = 0; i < MorvantaAudioProcessor::numParameters; ++i)
        owner.getParameterRecord (i).setCcNumber (-1);
}
