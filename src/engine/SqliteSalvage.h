#pragma once
// Reads what can still be read of a damaged key-value store file, page by page, without trusting its
// b-tree: a page beyond the end of a truncated file, a page of garbage or a broken overflow chain loses
// the rows it held, never the rows of the pages around it.
//
//   SalvagedRows rows = SalvageKeyValueRows(asidePath, rootPage);   // rootPage 0: scan every page
//
// Only the store's own row shape is taken: a record of exactly two text fields in an index-shaped
// b-tree page (a WITHOUT ROWID table keeps its rows there). The file is only read.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kestro::engine {

struct SalvagedRows {
    std::vector<std::pair<std::string, std::string>> rows;  // in the order found; a key may repeat
    int64_t cellsLost = 0;  // cells found on a readable page whose record could not be read
    int64_t pagesLost = 0;  // pages the tree points to that are missing or not tree pages
    // Rows lost, counting each lost leaf page as an average readable leaf (an estimate).
    int64_t EstimatedRowsLost() const;
    int64_t leafPagesRead = 0;
    int64_t leafRowsRead = 0;
};

// `rootPage` is the table's root page when the schema could still be read (the tree is walked from it,
// so freed pages and other tables are left out); 0 scans every page of the file.
SalvagedRows SalvageKeyValueRows(const std::string& bytes, uint32_t rootPage);

}  // namespace kestro::engine
