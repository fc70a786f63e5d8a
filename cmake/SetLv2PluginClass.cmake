# Run after JUCE's LV2 helper has written the bundle's dsp.ttl: JUCE declares every effect
# a plain lv2:Plugin, which hosts list under "Plugin". This adds the class that says what
# the effect is, so that hosts list it with its kind.
#
#   cmake -DTTL=<bundle>/dsp.ttl -DCLASS=lv2:ModulatorPlugin -P SetLv2PluginClass.cmake
file (READ "${TTL}" text)
set (plain "\ta lv2:Plugin ;\n")
set (classed "\ta lv2:Plugin , ${CLASS} ;\n")

string (FIND "${text}" "${classed}" already)
if (already EQUAL -1)
    string (FIND "${text}" "${plain}" at)
    if (at EQUAL -1)
        message (FATAL_ERROR "${TTL} declares no plain lv2:Plugin to give the class ${CLASS}")
    endif()
    string (REPLACE "${plain}" "${classed}" text "${text}")
    file (WRITE "${TTL}" "${text}")
endif()
