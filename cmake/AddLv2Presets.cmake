# Run after JUCE's LV2 helper has written the bundle's manifest.ttl: copies the presets
# that morvanta-preset lv2 wrote into the bundle and appends their entries to the
# manifest, where hosts discover them (JUCE lists presets only for programs, and the
# plug-in has none).
#
#   cmake -DBUNDLE=<bundle> -DPRESETS=<folder of presets.ttl, manifest-presets.ttl> -P AddLv2Presets.cmake
foreach (file presets.ttl manifest-presets.ttl)
    if (NOT EXISTS "${PRESETS}/${file}")
        message (FATAL_ERROR "${PRESETS}/${file} does not exist")
    endif()
endforeach()

configure_file ("${PRESETS}/presets.ttl" "${BUNDLE}/presets.ttl" COPYONLY)

file (READ "${BUNDLE}/manifest.ttl" manifest)
file (READ "${PRESETS}/manifest-presets.ttl" entries)

string (FIND "${manifest}" "${entries}" already)
if (already EQUAL -1)
    file (APPEND "${BUNDLE}/manifest.ttl" "${entries}")
endif()
