// The exercise's hot operations run on every press of "OK" and "Làm thêm":
// they must not touch the heap. Counts every operator new in this binary.
#include "exercise_model.h"

#include "exercise_texts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

// Every form a delete below pairs with is replaced, so that the two always
// meet (GoogleTest 1.15 allocates with the nothrow form, for one).
namespace {
void* CountedAllocation(std::size_t size) noexcept
{
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* CountedAllocationOrThrow(std::size_t size)
{
    if (void* block = CountedAllocation(size))
        return block;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size)
{
    return CountedAllocationOrThrow(size);
}
void* operator new[](std::size_t size)
{
    return CountedAllocationOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedAllocation(size);
}
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete[](void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

namespace mirelta {
namespace {

TEST(Allocation, DrawRelationAndMarkAllocateNothing)
{
    ClockSeededGenerator generator(99);
    ExerciseState exercise;
    const std::u16string_view pupil = u">";
    int right = 0;

    const long before = allocations.load();
    for (int i = 0; i < 1000; ++i) {
        DrawExercise(exercise, generator);
        CopyToRows(exercise);
        if (MarkAnswer(pupil, RelationSign(exercise)) == texts::kRight)
            ++right;
    }
    const long after = allocations.load();

    EXPECT_EQ(after - before, 0);
    EXPECT_GT(right, 0);
}

} // namespace
} // namespace mirelta
