// The public header of image code against the runtime's entry table: the
// same names, and for each the same argument and result types.
#include "runtime/image/entry_table.h"
#include "tests/image/entry_signature.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using entry_check::EntrySignature;

// Maps each name to its signature; a name listed twice keeps its last signature.
std::map<std::string, std::string> by_name(const std::vector<EntrySignature>& list) {
    std::map<std::string, std::string> out;
    for (const EntrySignature& e : list)
        out[e.name] = e.signature;
    return out;
}

// Rows with a null name are left out; the check runs both ways, so an entry the header lacks and a
// header name with no row both fail.
TEST(EntryHeader, DeclaresEveryRowOfTheEntryTableAndNothingElse) {
    std::set<std::string> rows;
    for (const rt::RuntimeEntry& row : rt::runtime_entries()) {
        if (row.name)
            rows.insert(row.name);
    }
    const auto header = by_name(entry_check::image_header_signatures());
    // Keeps an empty table from passing both loops vacuously.
    ASSERT_FALSE(rows.empty());
    for (const std::string& name : rows)
        EXPECT_TRUE(header.count(name)) << name << " is an entry but quillmoor_entries.h lacks it";
    for (const auto& [name, signature] : header)
        EXPECT_TRUE(rows.count(name)) << name << " is declared for images but is no entry";
}

// Signatures are compared as the text signature_of builds; a header name with no runtime
// declaration is reported and skipped.
TEST(EntryHeader, GivesEachEntryTheRuntimesArgumentAndResultTypes) {
    const auto runtime = by_name(entry_check::runtime_signatures());
    const auto header = by_name(entry_check::image_header_signatures());
    for (const auto& [name, signature] : header) {
        auto found = runtime.find(name);
        if (found == runtime.end()) {
            ADD_FAILURE() << name << ": no runtime declaration";
            continue;
        }
        EXPECT_EQ(signature, found->second) << name;
    }
}

} // namespace
