#pragma once

#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>
#include <vector>

/** The features and options an LV2 host gave at instantiation, in the form JUCE's
    wrapper reads: it takes the block lengths only as 32-bit atom:Int options and
    refuses an instance whose host left the options out.

    Hosts differ: some pass the block lengths as 8-byte integers (Audacity types them
    atom:Int with the size of an int64), some give no options at all. Each block length
    typed atom:Int or atom:Long is read by its size (4 or 8 bytes) and handed on as a
    32-bit atom:Int; a missing maximum block length becomes a nominal one, and the
    processor takes whatever length each run brings. A length that cannot be read (another
    size, or a value outside 0 to 2^31 - 1) makes the options unusable. */
class Lv2InstanceOptions
{
public:
    /** The block length assumed when the host gives none. */
    static constexpr int nominalMaxBlockLength = 4096;

    explicit Lv2InstanceOptions (const LV2_Feature* const* hostFeatures);

    Lv2InstanceOptions (const Lv2InstanceOptions&) = delete;
    Lv2InstanceOptions& operator= (const Lv2InstanceOptions&) = delete;

    /** False when a block length could not be read: the instance is to be refused. */
    bool isUsable() const noexcept { return usable; }

    /** The host's features, with the options feature pointing at the corrected options.
        Unchanged when the host gave no URID map (JUCE's wrapper then refuses). Valid as
        long as this object lives. */
    const LV2_Feature* const* features() const noexcept { return featureList.data(); }

private:
    static const LV2_Feature* find (const LV2_Feature* const* features, const char* uri) noexcept;

    bool usable = true;
    std::vector<LV2_Options_Option> options;
    std::vector<int> lengths;
    LV2_Feature optionsFeature {};
    std::vector<const LV2_Feature*> featureList;
};
