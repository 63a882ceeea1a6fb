/*
 * Checks the history's limit of ten words, its handling of a repeated word, and how stepping and
 * picking move the current one.
 */
#include "reference/dict/word_history.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using qv::dict::WordHistory;
using ::testing::ElementsAre;

TEST(WordHistory, KeepsTheLastTenDistinctWords)
{
    WordHistory history;
    for (char16_t letter = u'a'; letter <= u'k'; ++letter)
        history.LookedUp(std::u16string(1, letter));
    EXPECT_EQ(history.Words().size(), WordHistory::kMostWords);
    // Eleven letters went in, so "a" was dropped to make room for "k".
    EXPECT_EQ(history.Words().front(), u"b");
    history.LookedUp(u"c");
    EXPECT_EQ(history.Words().size(), WordHistory::kMostWords);
    // The list now runs from b to k: the repeated "c" became current at index 1 and nothing was
    // added.
    EXPECT_EQ(history.Current(), 1u);
}

TEST(WordHistory, StepsWithinItsEndsAndStartsFromEitherEnd)
{
    WordHistory history;
    EXPECT_EQ(history.Previous(), std::nullopt);
    for (const char16_t* word : {u"one", u"two", u"three"})
        history.LookedUp(word);
    history.ClearCurrent();
    EXPECT_EQ(history.Previous(), u"three");
    history.ClearCurrent();
    EXPECT_EQ(history.Next(), u"one");
    EXPECT_EQ(history.Previous(), u"one");
    EXPECT_EQ(history.Next(), u"two");
    EXPECT_EQ(history.Next(), u"three");
    EXPECT_EQ(history.Next(), u"three");
    EXPECT_EQ(history.Pick(3), std::nullopt);
    // The refused pick left "three" current.
    EXPECT_EQ(history.Current(), 2u);
    EXPECT_EQ(history.Pick(0), u"one");
}
