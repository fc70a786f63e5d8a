/*
 * Builds a corrected copy of the host's feature list for JUCE's LV2 wrapper. Every feature except
 * the options is copied as is. The host's options are copied one by one, with block lengths
 * rewritten as 32-bit atom:Int values kept in the object's own vector, and a maximum block length
 * is added if missing. A new options feature pointing at the copy is then appended, and the object
 * owns all storage the returned pointers refer to.
 */
#include "Lv2InstanceOptions.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <optional>

namespace
{
/** A whole number typed atom:Int or atom:Long, read by its size; nothing for any other
    size or a value that is not a length of 0 to 2^31 - 1. JUCE's own host passes 0 and
    prepares later; the processor takes whatever length each run brings. */
std::optional<int> readLength (const LV2_Options_Option& option)
{
    int64_t value = 0;

    // E.g. an 8-byte option holding 1024 reads as 1024, while a 2-byte option gives nothing.
    if (option.size == sizeof (int32_t))
    {
        int32_t v;
        std::memcpy (&v, option.value, sizeof v);
        value = v;
    }
    else if (option.size == sizeof (int64_t))
    {
        std::memcpy (&value, option.value, sizeof value);
    }
    else
    {
        return std::nullopt;
    }

    if (value < 0 || value > INT32_MAX)
        return std::nullopt;

    return (int) value;
}
} // namespace

Lv2InstanceOptions::Lv2InstanceOptions (const LV2_Feature* const* hostFeatures)
{
    for (auto* f = hostFeatures; f != nullptr && *f != nullptr; ++f)
        if (std::strcmp ((*f)->URI, LV2_OPTIONS__options) != 0)
            featureList.push_back (*f);

    const auto* mapFeature = find (hostFeatures, LV2_URID__map);

    // Without a URID map no option types or keys can be compared, so the host's list, its options
    // included, is handed on unchanged and null-terminated.
    if (mapFeature == nullptr || mapFeature->data == nullptr)
    {
        featureList.clear();

        for (auto* f = hostFeatures; f != nullptr && *f != nullptr; ++f)
            featureList.push_back (*f);

        featureList.push_back (nullptr);
        return;
    }

    const auto& map = *static_cast<const LV2_URID_Map*> (mapFeature->data);
    const auto urid = [&map] (const char* uri)
    { return map.map (map.handle, uri); };
    const LV2_URID atomInt = urid (LV2_ATOM__Int);
    const LV2_URID atomLong = urid (LV2_ATOM__Long);
    const LV2_URID maxLength = urid (LV2_BUF_SIZE__maxBlockLength);
    const LV2_URID lengthKeys[] = { maxLength, urid (LV2_BUF_SIZE__minBlockLength), urid (LV2_BUF_SIZE__nominalBlockLength) };

    const auto* hostOptions = find (hostFeatures, LV2_OPTIONS__options);
    const auto* given = hostOptions != nullptr ? static_cast<const LV2_Options_Option*> (hostOptions->data) : nullptr;

    // Counted first, so that the lengths' storage never moves once options point into it.
    size_t count = 0;
    for (auto* o = given; o != nullptr && o->key != 0 && o->value != nullptr; ++o)
        ++count;

    // Each vector gets one spare slot for an added maximum length, and options gets a second for
    // the terminating entry.
    lengths.reserve (count + 1);
    options.reserve (count + 2);
    bool hasMaxLength = false;

    for (size_t i = 0; i < count; ++i)
    {
        auto option = given[i];
        const bool isLength = std::find (std::begin (lengthKeys), std::end (lengthKeys), option.key) != std::end (lengthKeys);

        if (isLength && (option.type == atomInt || option.type == atomLong))
        {
            const auto length = readLength (option);

            if (! length.has_value())
            {
                // One unreadable length refuses the whole instance, and the constructor stops
                // before the options feature and the terminator are appended.
                usable = false;
                return;
            }

            lengths.push_back (*length);
            option.size = sizeof (int32_t);
            option.type = atomInt;
            // The copied option now points into lengths instead of the host's memory.
            option.value = &lengths.back();
        }

        hasMaxLength = hasMaxLength || option.key == maxLength;
        options.push_back (option);
    }

    if (! hasMaxLength)
    {
        // The nominal 4096 is stored in lengths like any read value, so the added option points
        // into storage this object owns.
        lengths.push_back (nominalMaxBlockLength);
        options.push_back ({ LV2_OPTIONS_INSTANCE, 0, maxLength, sizeof (int32_t), atomInt, &lengths.back() });
    }

    // An all-zero entry with a null value ends the list, as the counting loop above expects of the
    // host's list.
    options.push_back ({ LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr });
    optionsFeature = { LV2_OPTIONS__options, options.data() };
    featureList.push_back (&optionsFeature);
    featureList.push_back (nullptr);
}

const LV2_Feature* Lv2InstanceOptions::find (const LV2_Feature* const* features, const char* uri) noexcept
{
    for (auto* f = features; f != nullptr && *f != nullptr; ++f)
        if (std::strcmp ((*f)->URI, uri) == 0)
            return *f;

    return nullptr;
}
