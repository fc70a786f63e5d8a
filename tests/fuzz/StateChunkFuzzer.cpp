// Feeds arbitrary bytes to the host state reader.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& processor = fuzzProcessor();
    processor.setStateInformation (data, (int) size);
    checkParametersInRange (processor);
    return 0;
}
