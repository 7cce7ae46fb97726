#include "engine/SqliteSalvage.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace kestro::engine {

namespace {

// The file format's page kinds that hold index-shaped cells (a WITHOUT ROWID table's rows).
constexpr uint8_t kIndexInterior = 0x02;
constexpr uint8_t kIndexLeaf = 0x0A;

class PageFile {
  public:
    explicit PageFile(const std::string& bytes) : bytes_(bytes) {
        if (bytes.size() < 100 || std::memcmp(bytes.data(), "SQLite format 3\0", 16) != 0) return;
        uint32_t size = Get16(16);
        if (size == 1) size = 65536;
        // A page size is a power of two from 512 to 65536; anything else is not a header to trust.
        if (size < 512 || size > 65536 || (size & (size - 1)) != 0) return;
        const uint8_t reserved = uint8_t(bytes[20]);
        if (size - reserved < 480) return;
        pageSize_ = size;
        usable_ = size - reserved;
        // A partial last page still counts: whatever of it is present may hold whole cells.
        pageCount_ = uint32_t((bytes.size() + size - 1) / size);
    }

    bool Valid() const { return pageSize_ != 0; }
    uint32_t PageCount() const { return pageCount_; }
    uint32_t Usable() const { return usable_; }

    // The page's bytes, zero-padded past the end of a truncated file; empty for a page not in the file.
    // `valid` is how many of them the file really holds: what lies beyond is lost, not zeros.
    std::string Page(uint32_t number, size_t* valid = nullptr) const {
        if (number == 0 || number > pageCount_) return {};
        size_t start = size_t(number - 1) * pageSize_;
        std::string page = bytes_.substr(start, pageSize_);
        if (valid) *valid = page.size();
        page.resize(pageSize_, '\0');
        return page;
    }

    uint32_t Get16(size_t at) const { return (uint32_t(uint8_t(bytes_[at])) << 8) | uint8_t(bytes_[at + 1]); }
    uint32_t Get32(size_t at) const { return (Get16(at) << 16) | Get16(at + 2); }

  private:
    const std::string& bytes_;
    uint32_t pageSize_ = 0;
    uint32_t usable_ = 0;
    uint32_t pageCount_ = 0;
};

uint32_t Read16(std::string_view p, size_t at) {
    return (uint32_t(uint8_t(p[at])) << 8) | uint8_t(p[at + 1]);
}
uint32_t Read32(std::string_view p, size_t at) {
    return (Read16(p, at) << 16) | Read16(p, at + 2);
}

// A varint of the file format at `at`, advancing it; nullopt when it runs past `end`.
std::optional<uint64_t> ReadVarint(std::string_view p, size_t& at, size_t end) {
    uint64_t v = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end) return std::nullopt;
        uint8_t b = uint8_t(p[at++]);
        if (i == 8) return (v << 8) | b;
        v = (v << 7) | (b & 0x7f);
        if (!(b & 0x80)) return v;
    }
    return v;
}

// Two text fields, or nullopt: anything else is not one of our rows.
std::optional<std::pair<std::string, std::string>> DecodeRecord(std::string_view record) {
    size_t at = 0;
    auto headerSize = ReadVarint(record, at, record.size());
    if (!headerSize || *headerSize > record.size() || *headerSize < at) return std::nullopt;
    uint64_t lengths[2];
    int fields = 0;
    while (at < *headerSize) {
        auto type = ReadVarint(record, at, size_t(*headerSize));
        if (!type || fields == 2 || *type < 13 || *type % 2 == 0) return std::nullopt;
        lengths[fields++] = (*type - 13) / 2;
    }
    if (fields != 2 || at != *headerSize) return std::nullopt;
    if (lengths[0] + lengths[1] != record.size() - *headerSize) return std::nullopt;
    std::string_view body = record.substr(size_t(*headerSize));
    return std::pair{std::string(body.substr(0, size_t(lengths[0]))),
                     std::string(body.substr(size_t(lengths[0]), size_t(lengths[1])))};
}

class Salvager {
  public:
    explicit Salvager(const std::string& bytes) : file_(bytes) {}

    SalvagedRows Run(uint32_t rootPage) {
        if (!file_.Valid()) return std::move(out_);
        if (rootPage != 0) {
            Walk(rootPage);
        } else {
            std::unordered_set<uint32_t> freed = FreePages();
            for (uint32_t n = 1; n <= file_.PageCount(); ++n)
                if (!freed.count(n)) ReadPage(n, /*fromTree=*/false);
        }
        return std::move(out_);
    }

  private:
    void Walk(uint32_t root) {
        std::vector<uint32_t> todo{root};
        while (!todo.empty()) {
            uint32_t n = todo.back();
            todo.pop_back();
            if (!visited_.insert(n).second) {
                ++out_.pagesLost;  // a page reached twice: the tree is damaged above it
                continue;
            }
            std::vector<uint32_t> children = ReadPage(n, /*fromTree=*/true);
            todo.insert(todo.end(), children.rbegin(), children.rend());
        }
    }

    // The pages on the free list, which may still hold rows deleted long ago.
    std::unordered_set<uint32_t> FreePages() {
        std::unordered_set<uint32_t> freed;
        uint32_t trunk = file_.Get32(32);
        while (trunk != 0 && !freed.count(trunk)) {
            std::string page = file_.Page(trunk);
            if (page.empty()) break;
            freed.insert(trunk);
            uint32_t leaves = Read32(page, 4);
            if (leaves > (file_.Usable() - 8) / 4) break;
            for (uint32_t i = 0; i < leaves; ++i) freed.insert(Read32(page, 8 + 4 * i));
            trunk = Read32(page, 0);
        }
        return freed;
    }

    // Takes the rows of one page; returns the child pages of an interior page.
    std::vector<uint32_t> ReadPage(uint32_t number, bool fromTree) {
        std::vector<uint32_t> children;
        size_t valid = 0;
        const std::string page = file_.Page(number, &valid);
        if (page.empty()) {
            if (fromTree) ++out_.pagesLost;
            return children;
        }
        const size_t header = number == 1 ? 100 : 0;
        const uint8_t type = uint8_t(page[header]);
        if (type != kIndexLeaf && type != kIndexInterior) {
            if (fromTree) ++out_.pagesLost;
            return children;
        }
        const bool interior = type == kIndexInterior;
        const size_t pointers = header + (interior ? 12 : 8);
        const uint32_t cells = Read16(page, header + 3);
        const size_t usable = std::min<size_t>(file_.Usable(), valid);
        if (pointers + size_t(cells) * 2 > usable) {
            ++out_.pagesLost;
            return children;
        }
        if (!interior) ++out_.leafPagesRead;
        for (uint32_t i = 0; i < cells; ++i) {
            size_t at = Read16(page, pointers + 2 * i);
            if (interior) {
                if (at + 4 > usable) {
                    ++out_.cellsLost;
                    continue;
                }
                children.push_back(Read32(page, at));
                at += 4;
            }
            if (!ReadCell(page, at, usable))
                ++out_.cellsLost;
            else if (!interior)
                ++out_.leafRowsRead;
        }
        if (interior) children.push_back(Read32(page, header + 8));
        return children;
    }

    // `end`: where the page's readable bytes end (the usable size, or the cut of a truncated file).
    bool ReadCell(std::string_view page, size_t at, size_t end) {
        const size_t usable = file_.Usable();
        if (at >= end) return false;
        auto payload = ReadVarint(page, at, end);
        if (!payload || *payload > (uint64_t(1) << 31)) return false;
        const uint64_t maxLocal = (usable - 12) * 64 / 255 - 23;
        const uint64_t minLocal = (usable - 12) * 32 / 255 - 23;
        uint64_t local = *payload;
        if (*payload > maxLocal) {
            uint64_t k = minLocal + (*payload - minLocal) % (usable - 4);
            local = k <= maxLocal ? k : minLocal;
        }
        if (at + local > end) return false;
        std::string record(page.substr(at, size_t(local)));
        if (local < *payload) {
            if (at + local + 4 > end) return false;
            uint32_t next = Read32(page, at + size_t(local));
            // An overflow chain cannot be longer than the payload needs; a longer one loops.
            while (record.size() < *payload) {
                size_t overflowValid = 0;
                std::string overflow = file_.Page(next, &overflowValid);
                if (overflow.empty()) return false;
                size_t take = std::min<size_t>(usable - 4, size_t(*payload - record.size()));
                if (4 + take > overflowValid) return false;
                record.append(overflow.substr(4, take));
                next = Read32(overflow, 0);
            }
        }
        auto row = DecodeRecord(record);
        if (!row) return false;
        out_.rows.push_back(std::move(*row));
        return true;
    }

    PageFile file_;
    SalvagedRows out_;
    std::unordered_set<uint32_t> visited_;
};

}  // namespace

int64_t SalvagedRows::EstimatedRowsLost() const {
    int64_t perPage = leafPagesRead > 0 ? (leafRowsRead + leafPagesRead - 1) / leafPagesRead : 0;
    return cellsLost + pagesLost * perPage;
}

SalvagedRows SalvageKeyValueRows(const std::string& bytes, uint32_t rootPage) {
    return Salvager(bytes).Run(rootPage);
}

}  // namespace kestro::engine
