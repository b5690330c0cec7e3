// List, stack and queue operations: element order, index, storage slots and errors, as tables
// of cases that start from a list of integers.
#include <cctype>
#include <functional>
#include <limits>

#include "tests/arrays/array_support.h"

namespace vanta::test {
namespace {

// A case starts from an integer list, runs one operation and lists what must follow: the element
// order, the current index, the storage slot behind each element and the error slot's number. An
// error of 0 means none is raised; the table's refusals expect 52.
struct ListCase {
  const char* name;
  std::vector<std::int32_t> start;
  std::function<ArrayHandle(ArrayHandle)> operation;
  std::vector<std::int32_t> order;  // new elements read 0
  std::int32_t index;
  std::vector<std::uint32_t> slots;  // storage slot of each entry
  std::int32_t error = 0;
};

// Google Test prints a parameter through PrintTo, so a failing case is named by its text rather
// than by a dump of the struct and its std::function.
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

// Sets the current index before an operation and hands back the same handle, so a case can start
// from a chosen index inside one call expression.
ArrayHandle WithIndex(ArrayHandle array, std::int32_t index) {
  HeaderOf(array)->CurrentIndex = index;
  return array;
}

// Adapts operations that return nothing (removals, pops, clear) to the case's handle-returning
// shape by returning the handle they were given, so the test goes on using that same block.
template <typename Operation>
std::function<ArrayHandle(ArrayHandle)> Then(Operation operation) {
  return [operation](ArrayHandle array) {
    operation(array);
    return array;
  };
}

// Built once on first call. Reading a row: prepend on {1,2,3} gives order 0 1 2 3 with slots 3 0 1
// 2, so the new element is stored after the old ones and only the order changes. Counts of 0 or -5
// for the many-variants still add one element. The current index follows the added element, and an
// empty list reads -1.
const std::vector<ListCase>& ListCases() {
  static const std::vector<ListCase> cases = {
      {"append", {1, 2, 3}, ListAppend, {1, 2, 3, 0}, 3, {0, 1, 2, 3}},
      {"append many",
       {1, 2, 3},
       [](ArrayHandle a) { return ListAppendMany(a, 2); },
       {1, 2, 3, 0, 0},
       3,
       {0, 1, 2, 3, 4}},
      {"append many of 0 adds one",
       {1, 2},
       [](ArrayHandle a) { return ListAppendMany(a, 0); },
       {1, 2, 0},
       2,
       {0, 1, 2}},
      {"append to empty", {}, ListAppend, {0}, 0, {0}},
      {"prepend keeps data in place", {1, 2, 3}, ListPrepend, {0, 1, 2, 3}, 0, {3, 0, 1, 2}},
      {"prepend many",
       {1, 2, 3},
       [](ArrayHandle a) { return ListPrependMany(a, 2); },
       {0, 0, 1, 2, 3},
       0,
       {3, 4, 0, 1, 2}},
      {"prepend many of -5 adds one",
       {1},
       [](ArrayHandle a) { return ListPrependMany(a, -5); },
       {0, 1},
       0,
       {1, 0}},
      {"insert in the middle",
       {1, 2, 3},
       [](ArrayHandle a) { return ListInsertAt(a, 1); },
       {1, 0, 2, 3},
       1,
       {0, 3, 1, 2}},
      {"insert before the first",
       {1, 2, 3},
       [](ArrayHandle a) { return ListInsertAt(a, 0); },
       {0, 1, 2, 3},
       0,
       {3, 0, 1, 2}},
      {"insert after the last is refused",
       {1, 2, 3},
       [](ArrayHandle a) { return ListInsertAt(WithIndex(a, 2), 3); },
       {1, 2, 3},
       2,
       {0, 1, 2},
       52},
      {"insert at -1 is refused",
       {1, 2, 3},
       [](ArrayHandle a) { return ListInsertAt(a, -1); },
       {1, 2, 3},
       0,
       {0, 1, 2},
       52},
      {"insert into empty is refused",
       {},
       [](ArrayHandle a) { return ListInsertAt(a, 0); },
       {},
       -1,
       {},
       52},
      {"remove in the middle",
       {1, 2, 3},
       Then([](ArrayHandle a) { ListRemoveAt(a, 1); }),
       {1, 3},
       0,
       {0, 1}},
      {"remove pulls the index back",
       {1, 2, 3},
       Then([](ArrayHandle a) { ListRemoveAt(WithIndex(a, 2), 0); }),
       {2, 3},
       1,
       {0, 1}},
      {"remove from before the first puts the index on the last",
       {1, 2, 3},
       Then([](ArrayHandle a) { ListRemoveAt(WithIndex(a, -1), 0); }),
       {2, 3},
       1,
       {0, 1}},
      {"remove past the end is refused",
       {1, 2, 3},
       Then([](ArrayHandle a) { ListRemoveAt(a, 3); }),
       {1, 2, 3},
       0,
       {0, 1, 2},
       52},
      {"remove from empty does nothing",
       {},
       Then([](ArrayHandle a) { ListRemoveAt(a, 5); }),
       {},
       -1,
       {}},
      {"remove after prepend re-packs the storage",
       {1, 2, 3},
       [](ArrayHandle a) {
         a = ListPrepend(a);  // slots 3 0 1 2
         // Element 0 is the prepended one in slot 3. Giving it 9 shows that its value travels with
         // it when the removal re-packs the storage: the slots above the freed slot 1 each move
         // down one, so 3 goes to slot 1 and 9 to slot 2.
         SetValueAt<std::int32_t>(a, 0, 9);
         ListRemoveAt(a, 2);  // the 2, in slot 1
         return a;
       },
       {9, 1, 3},
       0,
       {2, 0, 1}},
      {"remove the current element",
       {1, 2, 3},
       Then([](ArrayHandle a) { ListRemoveCurrent(WithIndex(a, 2)); }),
       {1, 2},
       1,
       {0, 1}},
      {"remove current before the first is refused",
       {1, 2, 3},
       Then([](ArrayHandle a) { ListRemoveCurrent(WithIndex(a, -1)); }),
       {1, 2, 3},
       -1,
       {0, 1, 2},
       52},
      {"stack push", {1, 2, 3}, StackPush, {1, 2, 3, 0}, 3, {0, 1, 2, 3}},
      {"stack pop", {1, 2, 3}, Then(StackPop), {1, 2}, 1, {0, 1}},
      {"stack pop of the last element", {7}, Then(StackPop), {}, -1, {}},
      {"stack pop of empty",
       {},
       Then([](ArrayHandle a) { StackPop(WithIndex(a, 0)); }),
       {},
       -1,
       {}},
      {"queue push", {1, 2, 3}, QueuePush, {1, 2, 3, 0}, 3, {0, 1, 2, 3}},
      {"queue pop",
       {1, 2, 3},
       Then([](ArrayHandle a) { QueuePop(WithIndex(a, 2)); }),
       {2, 3},
       0,
       {0, 1}},
      {"clear", {1, 2, 3}, Then(ListClear), {}, 0, {}},
      {"append after clear",
       {1, 2, 3},
       [](ArrayHandle a) {
         // After a clear, appending starts again from one element at index 0 and slot 0.
         ListClear(a);
         return ListAppend(a);
       },
       {0},
       0,
       {0}},
  };
  return cases;
}

// The fixture is the arrays fixture made parameterized, one instance per ListCase.
class ListOperations : public ArraysTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListOperations, KeepOrderIndexAndStorage) {
  const ListCase& c = GetParam();
  // Growing operations may return a different handle than they were given, so only the returned
  // one is checked and released.
  ArrayHandle array = c.operation(IntegerList(c.start));
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(Integers(array), c.order);
  EXPECT_EQ(HeaderOf(array)->CurrentIndex, c.index);
  EXPECT_EQ(Slots(array), c.slots);
  // The error slot is compared case by case, so each refusal must raise exactly the expected
  // number and every other case none.
  EXPECT_EQ(slot, c.error);
  ExpectSoundBlock(array);
  // The first dimension product stays what the start list gave it: {1,2,3} keeps 3 even after an
  // append makes four elements, and an empty start gives 1.
  EXPECT_EQ(HeaderOf(array)->DimensionProducts[0], std::max<std::size_t>(c.start.size(), 1u))
      << "list operations keep the products";
  ReleaseArray(array);
}

// Parameter names may hold only letters, digits and underscores, so every other character becomes
// '_', e.g. "append many of 0 adds one" turns into "append_many_of_0_adds_one". The unsigned char
// cast keeps isalnum defined for bytes above 127.
std::string CaseName(const ::testing::TestParamInfo<ListCase>& c) {
  std::string name = c.param.name;
  for (char& letter : name)
    if (!std::isalnum(static_cast<unsigned char>(letter))) letter = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ListOperations, ::testing::ValuesIn(ListCases()), CaseName);

TEST_F(ArraysTest, ListOperationsRefuseArraysThatAreNotLists) {
  // Every operation that is only for lists. Those that return nothing are wrapped with Then, so
  // each one can be checked for returning the handle it got.
  const std::function<ArrayHandle(ArrayHandle)> operations[] = {
      ListAppend,
      ListPrepend,
      StackPush,
      QueuePush,
      [](ArrayHandle a) { return ListAppendMany(a, 2); },
      [](ArrayHandle a) { return ListPrependMany(a, 2); },
      [](ArrayHandle a) { return ListInsertAt(a, 0); },
      Then([](ArrayHandle a) { ListRemoveAt(a, 0); }),
      Then(ListRemoveCurrent),
      Then(StackPop),
      Then(QueuePop)};
  ArrayHandle grid = DeclareArray(40, 2, 3);               // 3 x 4
  ArrayHandle huge = DeclareArray(1'024'001 * 10 + 8, 1);  // two elements of 1,024,001 bytes
  // Each operation on each non-list array must hand back the same handle, raise 55 and leave the
  // element count as it was.
  for (ArrayHandle array : {grid, huge}) {
    const std::uint32_t count = CountOf(array);
    for (const auto& operation : operations) {
      // Clearing before each call means the 55 seen afterwards comes from that operation alone.
      slot = 0;
      EXPECT_EQ(operation(array), array);
      EXPECT_EQ(slot, 55);
      EXPECT_EQ(CountOf(array), count);
    }
  }
  ListClear(grid);  // not a list operation: any array may be cleared
  EXPECT_EQ(CountOf(grid), 0u);
  ReleaseArray(grid);
  ReleaseArray(huge);
}

// With no array, the growing operations return null and the rest simply return, and none of them
// raises an error.
TEST_F(ArraysTest, ListOperationsOnNoArrayDoNothing) {
  EXPECT_EQ(ListAppend(nullptr), nullptr);
  EXPECT_EQ(ListInsertAt(nullptr, 0), nullptr);
  ListRemoveAt(nullptr, 0);
  ListClear(nullptr);
  StackPop(nullptr);
  QueuePop(nullptr);
  EXPECT_EQ(slot, 0);
}

// A queue and a stack driven side by side with a reference model, long enough that the storage
// order drifts far from the element order.
TEST_F(ArraysTest, MixedOperationsMatchAReferenceList) {
  ArrayHandle array = IntegerList({});
  std::vector<std::int32_t> model;
  // A fixed seed makes the 600 steps the same sequence on every run.
  std::uint32_t seed = 12345;
  for (std::int32_t step = 1; step <= 600; ++step) {
    seed = seed * 1103515245u + 12345u;
    // The choice comes from the upper bits, because the low bits of this kind of generator repeat
    // with short periods.
    const std::uint32_t choice = (seed >> 16) % 6;
    const std::int32_t count = static_cast<std::int32_t>(model.size());
    // The position lies in [0, count). On an empty list it is 0, which also keeps the modulo from
    // dividing by zero.
    const std::int32_t position = count ? static_cast<std::int32_t>((seed >> 8) % count) : 0;
    switch (choice) {
      case 0:
        array = ListAppend(array);
        model.push_back(step);
        break;
      case 1:
        array = ListPrepend(array);
        model.insert(model.begin(), step);
        break;
      case 2:
        // Inserting needs an element to stand before, so on an empty list the step is skipped, and
        // skipping also passes over the value write at the end of the loop.
        if (!count) continue;
        array = ListInsertAt(array, position);
        model.insert(model.begin() + position, step);
        break;
      case 3:
        if (!count) continue;
        ListRemoveAt(array, position);
        model.erase(model.begin() + position);
        // Removals add no element, so they leave the loop body before the value write.
        continue;
      case 4:
        StackPop(array);
        // Pops on an empty list are still made and must change nothing; the model only drops an
        // element when there is one, and the error slot must still be 0 at the end.
        if (count) model.pop_back();
        continue;
      case 5:
        QueuePop(array);
        if (count) model.erase(model.begin());
        continue;
    }
    // After each add the current index is on the new element, so writing the step number there
    // gives every element a distinct value that the model mirrors. For example, step 1 appending
    // to an empty list stores 1 at index 0.
    SetValueAt(array, static_cast<std::uint32_t>(HeaderOf(array)->CurrentIndex), step);
  }
  EXPECT_EQ(Integers(array), model);
  EXPECT_EQ(slot, 0);
  ExpectSoundBlock(array);
  ReleaseArray(array);
}

// Removing, popping and clearing free the texts they drop (the sanitizer build checks for leaks).
TEST_F(ArraysTest, TextListsOwnTheirTexts) {
  ArrayHandle array = TextList({"one", "two", "three", "four"});
  // The prepended element starts with no text and is then given "zero", making the list zero one
  // two three four.
  array = ListPrepend(array);
  SetTextAt(array, 0, "zero");
  // Index 2 is "two"; QueuePop then drops the first element, "zero".
  ListRemoveAt(array, 2);
  QueuePop(array);
  EXPECT_EQ(Texts(array), (std::vector<std::string>{"one", "three", "four"}));
  StackPop(array);
  EXPECT_EQ(Texts(array), (std::vector<std::string>{"one", "three"}));
  ListClear(array);
  array = ListAppend(array);
  // An element appended after the clear holds no text, not a leftover from the cleared ones.
  EXPECT_EQ(TextAt(array, 0), nullptr);
  // A text left in the list when it is released must be freed by ReleaseArray.
  SetTextAt(array, 0, "again");
  ReleaseArray(array);
}

// A header claiming nearly 2^32 elements: growing by more must be refused before anything is
// allocated or written, rather than wrapping the count.
TEST_F(ArraysTest, GrowthThatWouldPassTheCountLimitLeavesTheArray) {
  // A zeroed stack block with room for a header, with the handle set just after it, where HeaderOf
  // reaches the header. Nothing here may be freed or moved, so any reallocation would show.
  alignas(8) std::uint8_t block[sizeof(ArrayHeader) + 16] = {};
  auto array = reinterpret_cast<ArrayHandle>(block + sizeof(ArrayHeader));
  // With the count at 2^32 - 2, adding 2 would wrap it to 0; the prepend of INT32_MAX and a growth
  // by 5 go further past the limit.
  HeaderOf(array)->ElementCount = std::numeric_limits<std::uint32_t>::max() - 1;
  HeaderOf(array)->ElementSize = 4;
  EXPECT_EQ(ListAppendMany(array, 2), array);
  EXPECT_EQ(ListPrependMany(array, std::numeric_limits<std::int32_t>::max()), array);
  EXPECT_EQ(GrowArray(array, 5), array);
  EXPECT_EQ(HeaderOf(array)->ElementCount, std::numeric_limits<std::uint32_t>::max() - 1);
  // The growth is refused without raising anything in the error slot.
  EXPECT_EQ(slot, 0);
}

}  // namespace
}  // namespace vanta::test
