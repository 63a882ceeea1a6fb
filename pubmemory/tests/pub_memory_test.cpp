/*
 * Checks the pool through its public calls: whole-block rounding, stray addresses, growth and
 * concurrent use. The fixture resets the pool before each test, so the free counts start from 800.
 */
#include "pubmemory/pub_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kBlock = 512;

class PubMemory : public testing::Test {
    void SetUp() override { PubMem_Init(); }
};

TEST_F(PubMemory, HandsOutWholeBlocksUntilNoRunIsLongEnough)
{
    EXPECT_EQ(PubMem_Malloc(800 * kBlock + 1), nullptr);
    void* first = PubMem_Malloc(kBlock + 1);
    // The 513 bytes before it took 2 blocks, so 796 more leave 2 at the end.
    void* middle = PubMem_Malloc(796 * kBlock);
    ASSERT_TRUE(first && middle);
    EXPECT_EQ(PubMem_GetFreedBlock(), 2);

    PubMem_Free(first);
    EXPECT_EQ(PubMem_Malloc(3 * kBlock), nullptr) << "four blocks are free, but not in a row";
    EXPECT_EQ(PubMem_GetFreedBlock(), 4);
    EXPECT_EQ(PubMem_Malloc(2 * kBlock), first);

    PubMem_Init();
    EXPECT_NE(PubMem_Malloc(800 * kBlock), nullptr);
}

TEST_F(PubMemory, IgnoresAddressesItDidNotHandOut)
{
    auto* run = static_cast<char*>(PubMem_Malloc(3 * kBlock));
    char elsewhere = 0;
    // In turn: inside a block, at a run's second block, at the free block behind the run, outside
    // the pool, and null. The run's 3 blocks must stay taken.
    for (char* address : {run + 1, run + kBlock, run + 3 * kBlock, &elsewhere, static_cast<char*>(nullptr)})
        PubMem_Free(address);
    EXPECT_EQ(PubMem_GetFreedBlock(), 797);
}

TEST_F(PubMemory, GrowsByTheAmountAskedAndFreesOnFailure)
{
    void* text = PubMem_ReAlloc(nullptr, 500);
    std::memcpy(text, "kept", 5);
    EXPECT_EQ(PubMem_ReAlloc(text, 0), text);
    char elsewhere = 0;
    EXPECT_EQ(PubMem_ReAlloc(&elsewhere, 0), &elsewhere) << "growing by nothing touches no address";
    // 1000 bytes need a second block, and the one behind is free, so the run stays put.
    EXPECT_EQ(PubMem_ReAlloc(text, 500), text);
    EXPECT_EQ(PubMem_GetFreedBlock(), 798);

    // Takes the third block, so that 1500 bytes no longer fit in place. Afterwards 3 blocks hold
    // the text and 1 this byte.
    PubMem_Malloc(1);
    void* moved = PubMem_ReAlloc(text, 500);
    EXPECT_NE(moved, text);
    EXPECT_STREQ(static_cast<char*>(moved), "kept");
    EXPECT_EQ(PubMem_GetFreedBlock(), 796);

    // The failure frees the text too; the single byte's block is all that stays taken.
    EXPECT_EQ(PubMem_ReAlloc(moved, SIZE_MAX), nullptr);
    EXPECT_EQ(PubMem_GetFreedBlock(), 799);
}

TEST_F(PubMemory, NeverGivesOneBlockToTwoCallers)
{
    const auto churn = [](char mark) {
        for (std::size_t round = 0; round < 5000; ++round) {
            // From 1 to 2560 bytes, at most 5 blocks, so four threads hold 20 at most and null is
            // never due to a full pool.
            const std::size_t size = 1 + round * 97 % (5 * kBlock);
            auto* run = static_cast<char*>(PubMem_Malloc(size));
            ASSERT_NE(run, nullptr);
            std::memset(run, mark, size);
            ASSERT_EQ(std::count(run, run + size, mark), static_cast<std::ptrdiff_t>(size));
            PubMem_Free(run);
        }
    };
    {
        // The threads join at the end of this scope, before the blocks are counted.
        std::vector<std::jthread> threads;
        for (char mark : {'a', 'b', 'c', 'd'})
            threads.emplace_back(churn, mark);
    }
    EXPECT_EQ(PubMem_GetFreedBlock(), 800);
}

} // namespace
