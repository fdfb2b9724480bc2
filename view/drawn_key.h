#pragma once
// Everything a kept drawing was drawn from, as one byte string compared whole: two drawings
// with equal keys have equal pixels.
#include <cstdint>
#include <string>
#include <string_view>

class DrawnKey {
public:
    void Clear() { bytes_.clear(); }
    void Number(std::int64_t v) { bytes_.append(reinterpret_cast<const char*>(&v), sizeof v); }
    // A text with its length in front, so that no two runs of texts give one key.
    void Text(std::string_view t) {
        if (t.size() < 0xFF) {
            bytes_.push_back(char(t.size()));
        } else {
            bytes_.push_back(char(0xFF));
            Number(std::int64_t(t.size()));
        }
        bytes_.append(t);
    }
    void Flag(bool b) { bytes_.push_back(b ? 'y' : 'n'); }
    bool operator==(const DrawnKey& other) const { return bytes_ == other.bytes_; }

private:
    std::string bytes_;
};
