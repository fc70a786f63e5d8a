#pragma once

#include "../../params/ParameterTable.h"
#include "../ModDepthComponent.h"
#include "ModLabelComponent.h"
#include "../ModSourceComponent.h"
#include "../ModTargetComponent.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

class ModulationView;
class ParameterAccess;

/** The patch view: every source tag in a column on the left, and one row of slot,
    depth field and caption for each audio input and each modulation routing. While
    modulations are shown, each modulation row's depth field shows its live level. */
class PatchPanel : public juce::Component
{
public:
    PatchPanel (ParameterAccess& parameters, const ModulationView& modulation);
    ~PatchPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    struct Row
    {
        std::unique_ptr<ModTargetComponent> target;
        std::unique_ptr<ModDepthComponent> depth;
        std::unique_ptr<ModLabelComponent> caption;
    };

    /** One row for each module's audio input (a source and a level), then one for each
        modulation routing. */
    static constexpr int numRows = (ParameterTable::numParameters - ParameterTable::firstRoutingSlot) / 2 + ParameterTable::numModulationTargets;

    ModSourceComponent& getSourceTag (int source) { return *sourceTags[(size_t) source]; }
    Row& getRow (int row) { return rows[(size_t) row]; }
    juce::Label& getHeader (int header) { return *headers[(size_t) header]; }
    int getNumHeaders() const { return (int) headers.size(); }
    const juce::Font& getFont() const { return font; }

private:
    juce::Font font;
    float referenceFontHeight = 16.0f;
    float referenceHeight = 600.0f;
    std::vector<std::unique_ptr<ModSourceComponent>> sourceTags;
    std::vector<Row> rows;
    std::vector<std::unique_ptr<juce::Label>> headers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchPanel)
};
