#pragma once

#include "ParameterKind.h"
#include "ParameterTable.h"
#include <atomic>
#include <cstdint>
#include <string>

/** One automatable parameter: its normalised value, the derived real value, its range,
    curve and MIDI controller binding.

    Values that other threads read are atomics with relaxed ordering: each is a single
    32-bit store, exactly as a plain store on the target platforms, without the data race.
    After storing a value, every record counts it in one counter shared by all records
    (release ordering), so that a reader that finds the count unchanged since it last
    read the records knows that no value has been stored since.
*/
class PluginParameter
{
public:
    PluginParameter() = default;

    /** Stores range, flags, name and label; derives the normalised default from a real
        default inside the range (an outside default keeps the previous one), then puts
        the parameter at its default. */
    void setup (float minValue, float maxValue, float defaultValue, bool isStepped, std::string name, std::string unitLabel, bool isSkewed, bool skewIsRoot);
    /** The same from a row of the parameter table: the one place a row becomes a record. */
    void setup (const ParameterSpec& row);

    /** Takes v as the new normalised value; values outside 0 to 1 and NaN are ignored. */
    void setNormalised (float v) noexcept;

    /** How many values all records have stored so far (acquire ordering: the values
        counted are visible after it). A reader that took every record's values after
        reading count n, and reads n again later, may keep them. */
    static uint64_t valuesStored() noexcept { return storedValues.load (std::memory_order_acquire); }

    float getHostValue() const noexcept { return hostValue.load (std::memory_order_relaxed); }
    float getRealValue() const noexcept { return realValue.load (std::memory_order_relaxed); }
    /** The real value truncated toward zero, as every whole-number use takes it. */
    int getWholeValue() const noexcept { return (int) getRealValue(); }

    float getMinValue() const noexcept { return minValue; }
    float getMaxValue() const noexcept { return maxValue; }
    float getDefaultNormalised() const noexcept { return defaultNormalised; }
    bool getIsStepped() const noexcept { return isStepped; }
    bool getIsSkewed() const noexcept { return isSkewed; }
    bool getSkewIsRoot() const noexcept { return skewIsRoot; }
    const std::string& getName() const noexcept { return parameterName; }
    const std::string& getUnitLabel() const noexcept { return unitLabel; }

    /** The real value for any normalised value, by this parameter's curve. */
    float toReal (float normalised) const noexcept;
    /** The normalised value whose real value is r (clamped to 0..1); inverse of toReal. */
    float toNormalised (float real) const noexcept;
    /** The whole number a normalised value stands for: its real value truncated. */
    int toWhole (float normalised) const noexcept { return (int) toReal (normalised); }
    /** The value an editor control writes for whole number k: (k - min) / (max - min) in
        single precision on a proportional curve; on the other curves the nearest value to
        k, moved up to the first one that truncates to k (the inverse in single precision
        can land a hair below it). */
    float normalisedForWhole (int k) const noexcept;

    int getCcNumber() const noexcept { return ccNumber.load (std::memory_order_relaxed); }
    void setCcNumber (int cc) noexcept { ccNumber.store (cc, std::memory_order_relaxed); }
    bool isLearnArmed() const noexcept { return learnArmed.load (std::memory_order_relaxed); }
    void setLearnArmed (bool armed) noexcept { learnArmed.store (armed, std::memory_order_relaxed); }

private:
    void store (float v) noexcept;

    // Shared by every record, so that no writer can be left out; records of other
    // instances only make a reader compare more often.
    static std::atomic<uint64_t> storedValues;

    std::atomic<float> hostValue { 0.0f };
    std::atomic<float> realValue { 0.0f };
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float defaultNormalised = 0.0f;
    bool isStepped = false;
    std::atomic<int> ccNumber { -1 };
    std::atomic<bool> learnArmed { false };
    std::string parameterName = "Parameter";
    std::string unitLabel;
    bool isSkewed = false;
    bool skewIsRoot = false;
};
