/*
 * Drives the bag panel by key presses and direct calls, and checks its two levels: a grid where an
 * item is chosen, and a menu of commands for that item. The player object supplies the item list
 * and the table of item details, and records the use and hold commands it receives. Descriptions
 * leave the bag and open in the dialogue panel, which then lies on top of it.
 */
#include "game/ui/UI_Panel_Bag.h"

#include "GameScreenTest.h"
#include "game/ui/UI_Pane_Talk.h"

namespace {

class BagTest : public GameScreenTest {
 protected:
  void SetUp() override { LoadScene(""); }
  // Items go in before the panel is looked up, because that look-up already opens the bag and
  // fills its grid. A null panel is only reported here, since ASSERT_NE cannot be used in a
  // function that returns a value; the caller would still get the null pointer.
  UI_Panel_Bag* Open(int items) {
    for (int i = 0; i < items; ++i) player->items.push_back("Item" + std::to_string(i));
    UI_Panel_Bag* bag = UI_Panel_Bag::main();
    EXPECT_NE(bag, nullptr);
    return bag;
  }
  bool menuShown(UI_Panel_Bag* b) { return b->menuBar_Case->gameObject().activeSelf(); }
};

TEST_F(BagTest, OpensOnTheFirstItemAndLocksThePlayer) {
  UI_Panel_Bag* bag = Open(5);
  EXPECT_EQ(bag->selectItemIndex, 0);
  EXPECT_TRUE(bag->selectCase->gameObject().activeSelf());
  EXPECT_TRUE(player->locked("BagOpen"));
  EXPECT_EQ(bag->bag_ScrollCtrl->count, 5);
  // The case scales up while opening and must have reached full size by now.
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(bag->bag_Case->transform().localScale().x, 1);
  bag->Close();
  EXPECT_FALSE(player->locked("BagOpen"));
}

// The grid has two columns, so A and D move by one and W and S by two. With items 0 to 4 the path
// is 0, 1, 3, 2, 4; from 4, S would need 6 and D would need 5, so both leave it there, and W goes
// back to 2.
TEST_F(BagTest, KeysMoveWithinTheItemsOnly) {
  UI_Panel_Bag* bag = Open(5);
  struct Step {
    eng::Key key;
    int expected;
  };
  for (Step s : {Step{eng::Key::D, 1}, Step{eng::Key::S, 3}, Step{eng::Key::A, 2}, Step{eng::Key::S, 4},
                 Step{eng::Key::S, 4}, Step{eng::Key::D, 4}, Step{eng::Key::W, 2}}) {
    Press(s.key);
    EXPECT_EQ(bag->selectItemIndex, s.expected) << eng::KeyName(s.key);
  }
}

// With two columns an item's row is its index divided by two, and three rows are visible. Item 5
// is in row 2 and fits in rows 0 to 2; item 6 is in row 3, so the first row becomes 1; item 8 is
// in row 4 and makes it 2; item 3 is in row 1 and pulls it back to 1.
TEST_F(BagTest, SelectionKeepsItsRowInViewOneRowAtATime) {
  UI_Panel_Bag* bag = Open(12);
  GridLoopScroll_Ctrl* grid = bag->bag_ScrollCtrl.get();
  bag->SetSelectItem(5);
  EXPECT_EQ(grid->currentRow, 0);
  bag->SetSelectItem(6);  // below the third visible row
  EXPECT_EQ(grid->currentRow, 1);
  bag->SetSelectItem(8);
  EXPECT_EQ(grid->currentRow, 2);
  bag->SetSelectItem(3);  // above the first visible row
  EXPECT_EQ(grid->currentRow, 1);
  // The highlight sits on the cell that shows the choice.
  eng::Vec2 cell = grid->GetItemByRealIndex(3)->canvasRect().center();
  EXPECT_EQ(bag->selectCase->canvasRect().center(), cell);
}

TEST_F(BagTest, EmptyBagShowsNoHighlightAndEscapeClosesIt) {
  UI_Panel_Bag* bag = Open(0);
  EXPECT_FALSE(bag->selectCase->gameObject().activeSelf());
  Press(eng::Key::S);
  bag->OnInteract();
  EXPECT_FALSE(menuShown(bag));
  EXPECT_EQ(bag->bagState, UI_Panel_Bag::BagState::SelectItem);
  engine.input().QueueKey(eng::Key::Escape, true);
  Frames(1);
  EXPECT_FALSE(bag->gameObject().activeSelf());
  // The bag took the press; the world (which would open the options) does not see it.
  EXPECT_FALSE(UI_Item_Base::TakeActionDown(nullptr, eng::Action::Options));
}

TEST_F(BagTest, MenuOffersWhatTheItemAllowsAndTheCursorStartsNearestTheMiddle) {
  struct Case {
    bool canUse, canKeep;
    bool useShown, holdShown;
    std::string cursor;
  };
  // Of Use, Hold and Explain the middle one is Hold; with only Use and Explain left there is no
  // exact middle and the cursor takes the upper one, Use.
  for (const Case& c : {Case{true, true, true, true, "Hold"}, Case{false, false, false, false, "Explain"},
                        Case{true, false, true, false, "Use"}}) {
    player->items = {"Key"};
    player->table["Key"] = BagItemInfo{"Key", {}, c.canUse, c.canKeep, "", {"A key."}};
    UI_Panel_Bag* bag = UI_Panel_Bag::main();
    // The previous round ended with the bag closed, so it is shown explicitly before the menu is
    // opened.
    bag->gameObject().SetActive(true);
    bag->OnInteract();
    EXPECT_TRUE(menuShown(bag));
    EXPECT_EQ(bag->use_Button->gameObject().activeSelf(), c.useShown);
    EXPECT_EQ(bag->hold_Button->gameObject().activeSelf(), c.holdShown);
    EXPECT_TRUE(bag->explain_Button->gameObject().activeSelf());
    EXPECT_EQ(bag->menuItemPacks[static_cast<size_t>(bag->currentMenuItemPack)].item->gameObject().name(), c.cursor);
    EXPECT_EQ(bag->use_Button->GetComponent<eng::ui::Image>()->color,
              c.cursor == "Use" ? bag->selectMenuItem_Color : bag->unselectMenuItem_Color);
    // It takes two steps back to get from the open menu to a closed bag.
    bag->OnBack();
    bag->OnBack();
    EXPECT_FALSE(bag->gameObject().activeSelf());
  }
}

// Using the item leaves it in the bag, so the same index can be opened again. The cursor then
// starts on Hold and goes to Use, Hold, Explain and back to Hold, which is what OnInteract
// presses.
TEST_F(BagTest, CommandsUseOrHoldTheChosenItemAndReturnToTheGrid) {
  player->table["Item1"] = BagItemInfo{"Lamp", {}, true, true, "", {}};
  UI_Panel_Bag* bag = Open(3);
  bag->InteractItem(1);
  bag->OnUse();
  EXPECT_FALSE(menuShown(bag));
  EXPECT_EQ(bag->bagState, UI_Panel_Bag::BagState::SelectItem);
  bag->InteractItem(1);
  Press(eng::Key::W);  // up from Hold to Use
  Press(eng::Key::S);
  Press(eng::Key::S);  // down to the description, then stays
  EXPECT_EQ(bag->menuItemPacks[static_cast<size_t>(bag->currentMenuItemPack)].item->gameObject().name(), "Explain");
  Press(eng::Key::W);
  bag->OnInteract();  // presses Hold
  EXPECT_EQ(player->calls, (std::vector<std::string>{"use:Item1", "hold:Item1"}));
}

// Item0 has no dialogue name, so its own two lines are read out under the item's name. Item1 names
// a dialogue that does not exist: this is logged and the dialogue panel stays hidden.
TEST_F(BagTest, DescriptionIsReadAsADialogue) {
  player->table["Item0"] = BagItemInfo{"Note", {}, false, false, "", {"Torn paper.", "It smells of the sea."}};
  player->table["Item1"] = BagItemInfo{"Tape", {}, false, false, "Item_No_Such_Talk", {}};
  UI_Panel_Bag* bag = Open(2);
  bag->InteractItem(0);
  bag->OnExplain();
  UI_Pane_Talk* talk = UI_Pane_Talk::main();
  ASSERT_NE(talk, nullptr);
  EXPECT_TRUE(talk->gameObject().activeSelf());
  EXPECT_EQ(talk->talkName_Text->text, "Note");
  EXPECT_EQ(talk->talkName_Text->color, (eng::Color{0x2A / 255.0f, 0xB8 / 255.0f, 1, 1}));
  EXPECT_TRUE(talk->isTop());  // drawn and read over the bag
  // Ends the first description, so that the hidden panel checked below is the result of the second
  // one.
  talk->BreakTalk();

  bag->InteractItem(1);
  bag->OnExplain();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "找不到对话：Item_No_Such_Talk"));
  EXPECT_FALSE(talk->gameObject().activeSelf());
}

}  // namespace
