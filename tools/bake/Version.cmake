# Writes HEADER, which defines MACRO as a hash of the FILES: what older code baked is then never taken from the cache.
foreach(file IN LISTS FILES)
    file(SHA256 "${file}" hash)
    string(APPEND hashes "${hash}")
endforeach()
string(SHA256 version "${hashes}")
file(WRITE "${HEADER}" "#pragma once\n#define ${MACRO} \"${version}\"\n")
