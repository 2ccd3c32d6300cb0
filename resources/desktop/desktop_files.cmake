# cmake -DPLAYLIST_TYPES=PROGRAM -DDESKTOP_IN=.. -DDESKTOP_OUT=.. -DMETAINFO_IN=.. -DMETAINFO_OUT=..
# -P desktop_files.cmake: fills the desktop entry and the AppStream metadata with the MIME types
# and types of the playlist format table, as the built PROGRAM prints them: two lines of
# ";"-ended items, which are CMake lists as they stand.
execute_process(COMMAND ${PLAYLIST_TYPES} OUTPUT_VARIABLE printed COMMAND_ERROR_IS_FATAL ANY)
string(FIND "${printed}" "\n" newline)
string(SUBSTRING "${printed}" 0 ${newline} TUNEWRIGHT_MIME_TYPES)
math(EXPR rest "${newline} + 1")
string(SUBSTRING "${printed}" ${rest} -1 TUNEWRIGHT_PLAYLIST_TYPES)
string(STRIP "${TUNEWRIGHT_PLAYLIST_TYPES}" TUNEWRIGHT_PLAYLIST_TYPES)
set(mediatypes "")
foreach(type IN LISTS TUNEWRIGHT_MIME_TYPES)
    if(type)
        list(APPEND mediatypes "    <mediatype>${type}</mediatype>")
    endif()
endforeach()
list(JOIN mediatypes "\n" TUNEWRIGHT_MEDIATYPES_XML)
configure_file(${DESKTOP_IN} ${DESKTOP_OUT} @ONLY)
configure_file(${METAINFO_IN} ${METAINFO_OUT} @ONLY)
