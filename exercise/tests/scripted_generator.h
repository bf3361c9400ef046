// A generator that hands out a fixed script of values and records what was
// asked of it, so a test can say exactly which exercise a sequence yields.
#pragma once

#include "random_generator.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace mirelta::testing {

class ScriptedGenerator final : public RandomGenerator {
public:
    explicit ScriptedGenerator(std::vector<std::int32_t> script)
        : script_(std::move(script))
    {
        ranges_.reserve(script_.size());
    }

    void Randomize() override { ++reseeds_; }

    std::int32_t Random(std::int32_t n) override
    {
        if (next_ == script_.size())
            throw std::logic_error("script exhausted");
        ranges_.push_back(n);
        return script_[next_++];
    }

    [[nodiscard]] const std::vector<std::int32_t>& Ranges() const { return ranges_; }
    [[nodiscard]] int Reseeds() const { return reseeds_; }

private:
    std::vector<std::int32_t> script_;
    std::vector<std::int32_t> ranges_;
    std::size_t next_ = 0;
    int reseeds_ = 0;
};

} // namespace mirelta::testing
