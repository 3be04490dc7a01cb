// An XML table of texts: its rows read, and each value taken as every type.
#include "Stage.h"
#include "config/XmlTable.h"

using namespace tavvy;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    XmlTable table;
    table.parse(fuzz::writeInput("table.xml", fuzz::bytesOf(data, size)));
    for (const auto& [key, row] : table.queryAttributes()) {
        row.convertToString("Text");
        row.convertToInt("Key");
        row.convertToFloat("Key");
        row.convertToBool("Key");
    }
    return 0;
}
