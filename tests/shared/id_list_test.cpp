/*
 * Tests IdList, a container of owned values keyed by integer ids whose iteration follows the order
 * records were added. The first test checks that Replace swaps a value in place and returns the
 * displaced one, and that Replace on a missing id returns null and appends a new record at the
 * end. It also checks that Remove takes a record out of the sequence. The second test shows that
 * with duplicate ids, Find, Replace and Remove all reach the oldest matching record first.
 */
#include "engine/shared/id_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace vanta::shared {
namespace {

// Collects the ids in iteration order so a whole sequence can be compared in one expectation.
std::vector<int> Ids(const IdList<int>& list) {
  std::vector<int> ids;
  for (const auto& entry : list) ids.push_back(entry.id);
  return ids;
}

TEST(IdList, KeepsCreationOrderThroughReplaceAndRemove) {
  IdList<int> list;
  list.Add(5, std::make_unique<int>(50));
  list.Add(-1, std::make_unique<int>(-10));
  list.Add(7, std::make_unique<int>(70));
  const std::unique_ptr<int> displaced = list.Replace(-1, std::make_unique<int>(-11));
  ASSERT_NE(displaced, nullptr);
  EXPECT_EQ(*displaced, -10);
  EXPECT_EQ(Ids(list), (std::vector<int>{5, -1, 7}));
  EXPECT_EQ(*list.Find(-1), -11);

  EXPECT_EQ(*list.Remove(5), 50);
  EXPECT_EQ(list.Remove(5), nullptr);
  EXPECT_EQ(list.Find(5), nullptr);
  EXPECT_EQ(list.Replace(9, std::make_unique<int>(90)), nullptr);
  EXPECT_EQ(Ids(list), (std::vector<int>{-1, 7, 9}));
}

TEST(IdList, FindsTheOldestOfTwoRecordsWithOneNumber) {
  IdList<int> list;
  list.Add(3, std::make_unique<int>(1));
  list.Add(3, std::make_unique<int>(2));
  list.Add(4, std::make_unique<int>(9));
  EXPECT_EQ(*list.Find(3), 1);
  EXPECT_EQ(list.Count(), 3u);
  EXPECT_EQ(*list.Replace(3, std::make_unique<int>(5)), 1);  // the oldest is the one replaced
  EXPECT_EQ(*list.Find(3), 5);
  EXPECT_EQ(*list.Remove(3), 5);  // then the younger one is found
  EXPECT_EQ(*list.Find(3), 2);
  EXPECT_EQ(*list.Remove(3), 2);
  EXPECT_FALSE(list.Contains(3));
  EXPECT_EQ(*list.Find(4), 9);
  list.Clear();
  EXPECT_FALSE(list.Contains(4));
}

}  // namespace
}  // namespace vanta::shared
