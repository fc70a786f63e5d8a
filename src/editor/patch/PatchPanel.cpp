/*
 * Builds and lays out the patch view. On the left is a column of source tags. To the right are two
 * columns of rows taken from the parameter table, each row holding a slot, a depth field and a
 * caption, with a header strip above them. Every position and size is a fraction of the panel's
 * width or height, which resized() turns into pixels with proportionalBounds. resized() also
 * rescales the shared font. Rows and headers are placed by their index, so the order the
 * constructor builds them in is the order resized() relies on.
 */
#include "PatchPanel.h"
#include "../../params/ParameterTable.h"
#include "../../params/ParameterText.h"
#include "../FontScaling.h"
#include "../MorvantaLook.h"
#include "../SourceTagNames.h"

using namespace juce;

namespace
{
// These are fractions of the panel's height: each tag and row is 0.03 high and the header strip
// 0.05. The x and width values are fractions of its width.
constexpr float rowHeight = 0.03f;
constexpr float headerHeight = 0.05f;
constexpr float tagX = 0.05f, tagWidth = 0.15f;
// Rows fill column A first. Row i goes to columns[i / 19] at rowY[i % 19], so row 20 lands in
// column B at y 0.11.
constexpr int rowsPerColumn = 19;

// Written out rather than computed, so each position is the exact single-precision
// fraction of the layout table.
constexpr float tagY[numSources] = { 0.08f, 0.13f, 0.18f, 0.23f, 0.28f, 0.33f, 0.38f, 0.43f, 0.48f, 0.53f, 0.58f, 0.63f, 0.68f, 0.73f, 0.78f, 0.83f, 0.88f, 0.93f };
constexpr float rowY[rowsPerColumn] = { 0.06f, 0.11f, 0.16f, 0.21f, 0.26f, 0.31f, 0.36f, 0.41f, 0.46f, 0.51f, 0.56f, 0.61f, 0.66f, 0.71f, 0.76f, 0.81f, 0.86f, 0.91f, 0.96f };

struct ColumnLayout
{
    float targetX, depthX, captionX;
};
// Column A's parts start at 0.25, 0.38 and 0.46 of the width. With the widths below, column B's
// caption ends at 0.87 + 0.13, the right edge.
constexpr ColumnLayout columns[] = { { 0.25f, 0.38f, 0.46f }, { 0.66f, 0.79f, 0.87f } };
constexpr float targetWidth = 0.13f, depthWidth = 0.08f, captionWidth = 0.13f;

struct RowSpec
{
    std::string caption;
    int sourceParameter; // the depth or level follows at + 1
    int routing = -1; // the modulation routing of the row; -1 for an audio input
};

// Column A: the seven audio inputs, then the modulation routings of Buffers and Filters;
// column B: the rest of the routings. Captions and order come from the parameter table.
std::vector<RowSpec> rowSpecs()
{
    std::vector<RowSpec> specs;

    // Each audio input is a pair of parameters, source slot then level, so this loop steps by two
    // from the first routing slot. These rows keep routing -1.
    for (int input = ParameterTable::firstRoutingSlot; input < ParameterTable::numParameters; input += 2)
        specs.push_back ({ ParameterTable::spec (input).caption, input });

    for (int k = 0; k < ParameterTable::numModulationTargets; ++k)
    {
        const ModRouting routing (k);
        // A routing row takes its caption from the parameter it modulates and its slot from the
        // routing's source parameter. It also records k so that the constructor can show the row's
        // live level.
        specs.push_back ({ ParameterTable::spec (ParameterTable::modulationTarget (routing)).caption, ParameterTable::modulationSourceIndex (routing), k });
    }

    return specs;
}

struct HeaderSpec
{
    const char* name;
    const char* text;
    float x, width;
};

// Header i is placed from entry i. The first header spans the tag column and the others line up
// with the column layout; for example, INPUT at 0.25 is 0.13 wide, like a column A slot.
const HeaderSpec headerSpecs[] = {
    { "Src Header", "SOURCE", 0.0f, 0.25f },
    { "In Header", "INPUT", 0.25f, 0.13f },
    { "Depth Header", "DEPTH", 0.38f, 0.08f },
    { "Dest Header", "DESTINATION", 0.46f, 0.13f },
    { "In Header", "INPUT", 0.66f, 0.13f },
    { "Depth Header", "DEPTH", 0.79f, 0.08f },
    { "Dest Header", "DESTINATION", 0.87f, 0.13f },
};
} // namespace

PatchPanel::PatchPanel (ParameterAccess& parameters, const ModulationView& modulation)
{
    setName ("Patch Panel");

    for (int i = 0; i < numSources; ++i)
    {
        sourceTags.push_back (std::make_unique<ModSourceComponent> (String (ParameterText::sourceName (i))));
        addAndMakeVisible (*sourceTags.back());
    }

    for (const auto& spec : rowSpecs())
    {
        Row row { std::make_unique<ModTargetComponent> (parameters, spec.sourceParameter),
                  std::make_unique<ModDepthComponent> (parameters, spec.sourceParameter + 1),
                  std::make_unique<ModLabelComponent> (String (spec.caption)) };
        addAndMakeVisible (*row.target);
        addAndMakeVisible (*row.depth);
        addAndMakeVisible (*row.caption);

        // Only modulation rows show a live level. Audio input rows (routing -1) keep a plain depth
        // field.
        if (spec.routing >= 0)
            row.depth->showLiveLevelOf (modulation, spec.routing);

        rows.push_back (std::move (row));
    }

    for (const auto& spec : headerSpecs)
    {
        auto header = std::make_unique<Label> (spec.name, spec.text);
        MorvantaLook::setUpCaption (*header, Colours::black);
        header->setColour (Label::backgroundColourId, Colour (MorvantaLook::accentHalf));
        header->setColour (Label::outlineColourId, Colour (MorvantaLook::accent));
        addAndMakeVisible (*header);
        headers.push_back (std::move (header));
    }

    referenceHeight = 600.0f;
    referenceFontHeight = 16.0f;
    // setSize runs resized() at once, before the font below is built. That is why the font and the
    // header fonts are set again after it.
    setSize (800, 600);
    font = Font (Font::getDefaultSansSerifFontName(), 16.0f, Font::plain);

    for (auto& header : headers)
        header->setFont (font);

    for (int i = 0; i < numSources; ++i)
        sourceTags[(size_t) i]->setName (SourceTagNames::names[i]);
}

PatchPanel::~PatchPanel() = default;

void PatchPanel::resized()
{
    const int w = getWidth(), h = getHeight();

    for (int i = 0; i < numSources; ++i)
        sourceTags[(size_t) i]->setBounds (proportionalBounds (w, h, tagX, tagY[i], tagWidth, rowHeight));

    for (int i = 0; i < numRows; ++i)
    {
        const auto& column = columns[i / rowsPerColumn];
        const float y = rowY[i % rowsPerColumn];
        auto& row = rows[(size_t) i];
        row.target->setBounds (proportionalBounds (w, h, column.targetX, y, targetWidth, rowHeight));
        row.depth->setBounds (proportionalBounds (w, h, column.depthX, y, depthWidth, rowHeight));
        row.caption->setBounds (proportionalBounds (w, h, column.captionX, y, captionWidth, rowHeight));
    }

    for (size_t i = 0; i < headers.size(); ++i)
        headers[i]->setBounds (proportionalBounds (w, h, headerSpecs[i].x, 0.0f, headerSpecs[i].width, headerHeight));

    rescaleFont (font, referenceFontHeight, referenceHeight, (float) h);

    // A Label keeps its own copy of a font, so the rescaled font must be handed to every header
    // again.
    for (auto& header : headers)
        header->setFont (font);
}

void PatchPanel::paint (Graphics& g)
{
    g.fillAll (Colours::black);
    g.setColour (Colour (MorvantaLook::accent));

    // The left frame encloses the tag column, a quarter of the width, and the right frame holds
    // the rest. At 800 wide, they span 0 to 200 and 200 to 800.
    const int split = roundToInt (0.25f * (float) getWidth());
    MorvantaLook::drawFrame (g, { 0, 0, split, getHeight() }, 2);
    MorvantaLook::drawFrame (g, { split, 0, roundToInt (0.75f * (float) getWidth()), getHeight() }, 2);
}
