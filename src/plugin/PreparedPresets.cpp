#include "PreparedPresets.h"

RequestMailbox::Receipt PreparedPresets::post (const ParameterState& values, bool tellHost)
{
    const std::lock_guard<std::mutex> lock (writerLock);
    dropThoseServeCanNoLongerRead();

    auto preset = std::make_unique<PreparedPreset>();
    preset->values = values;
    preset->tellHost = tellHost;

    const auto receipt = mailbox.postPresetLoad (*preset);
    kept.push_back ({ std::move (preset), receipt });
    return receipt;
}

size_t PreparedPresets::numKept() const
{
    const std::lock_guard<std::mutex> lock (writerLock);
    return kept.size();
}

void PreparedPresets::dropThoseServeCanNoLongerRead()
{
    // Once the receipt of a preset has been served, every serve that could have seen an
    // older preset has ended: serves run one at a time, and the one that served this
    // receipt read the posted preset after this one was posted.
    for (auto i = kept.size(); i > 0; --i)
    {
        if (mailbox.hasServed (kept[i - 1].receipt))
        {
            kept.erase (kept.begin(), kept.begin() + (std::ptrdiff_t) (i - 1));
            return;
        }
    }
}
