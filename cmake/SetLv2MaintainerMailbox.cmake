# Run after JUCE's LV2 helper has written the bundle's dsp.ttl: JUCE writes the company
# e-mail as it is given, foaf:mbox <name@host>, which hosts read as a file of the bundle.
# A mailbox is a mailto: IRI; this makes it one.
#
#   cmake -DTTL=<bundle>/dsp.ttl -DEMAIL=name@host -P SetLv2MaintainerMailbox.cmake
file (READ "${TTL}" text)
set (plain "foaf:mbox <${EMAIL}> ;")
set (mailbox "foaf:mbox <mailto:${EMAIL}> ;")

string (FIND "${text}" "${mailbox}" already)
if (already EQUAL -1)
    string (FIND "${text}" "${plain}" at)
    if (at EQUAL -1)
        message (FATAL_ERROR "${TTL} names no maintainer mailbox ${EMAIL}")
    endif()
    string (REPLACE "${plain}" "${mailbox}" text "${text}")
    file (WRITE "${TTL}" "${text}")
endif()
