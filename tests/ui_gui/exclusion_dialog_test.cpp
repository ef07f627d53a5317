// The Backup Exclusion dialog as a person works it: over a real backup
// folder with both settings files, driven by the events its controls send,
// with the balloons and boxes recorded by a scripted Ui.
#include "ui/exclusion_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <functional>
#include <optional>
#include <string>

#include "projects/project_settings.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/settings_texts.h"
#include "tests/support/temp_tree.h"
#include "tests/ui_gui/gui_test_support.h"
#include "ui/error_balloon.h"
#include "ui/exclusion_dialog_templates.h"
#include "ui/window_ref.h"
#include "ui/wx_ui.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;
using testing::Dialogs;
using testing::ExclusionsText;
using testing::SettingsText;
using testing::Utf8;
namespace id = exclusion_id;

// Preset boxes by their ids: "Visual Studio" page, then "Linux" page.
constexpr int kDebugBox = 1030, kExeBox = 1032;
constexpr int kRustBox = 1142, kPythonBox = 1143;

constexpr char kDebugLoaded[] =
    ".suo\n.user\n.pdb\n.idb\n.obj\n.dep\n.manifest\n.pch\n.res\n.pdb\n"
    ".ilk\nBuildLog.htm\n";
constexpr char kDebugClick[] =
    ".suo\nvcproj.\n.pdb\n.idb\n.obj\n.dep\n.res\n.manifest\n.pch\n.pdb\n"
    ".ilk\nBuildLog.htm\n";

// What a person does to the dialog's controls, as the toolkit reports it.
class CPerson {
 public:
  explicit CPerson(wxDialog& dialog) : m_dialog(dialog) {}

  template <typename Control>
  Control& Get(int controlId) const {
    auto* control = dynamic_cast<Control*>(m_dialog.FindWindow(controlId));
    EXPECT_NE(control, nullptr) << controlId;
    return *control;
  }
  wxTextCtrl& Edit(int controlId) const { return Get<wxTextCtrl>(controlId); }
  wxCheckBox& Box(int controlId) const { return Get<wxCheckBox>(controlId); }
  wxToggleButton& Mode(int controlId) const {
    return Get<wxToggleButton>(controlId);
  }
  wxNotebook& Tabs() const { return Get<wxNotebook>(id::kTabs); }

  // A press of a radio drawn as a push button: it toggles, then tells.
  void Press(wxToggleButton& button) const {
    button.SetValue(!button.GetValue());
    Send(button, wxEVT_TOGGLEBUTTON, button.GetValue());
  }
  void Click(wxCheckBox& box) const {
    box.SetValue(!box.GetValue());
    Send(box, wxEVT_CHECKBOX, box.GetValue());
  }
  void Choose(int controlId, int item) const {
    auto& list = Get<wxChoice>(controlId);
    list.SetSelection(item);
    Send(list, wxEVT_CHOICE, item);
  }
  void PressOk() const { Send(Get<wxButton>(id::kOk), wxEVT_BUTTON, 0); }
  // The whole text replaced at once, as a paste does.
  void Replace(wxTextCtrl& edit, const std::string& text) const {
    edit.ChangeValue(wxString::FromUTF8(text));
    edit.SetInsertionPointEnd();
    Send(edit, wxEVT_TEXT, 0);
  }
  // One character typed at the caret.
  void Type(wxTextCtrl& edit, const wxString& character) const {
    const long caret = edit.GetInsertionPoint();
    wxString text = edit.GetValue();
    text.insert(caret, character);
    edit.ChangeValue(text);
    edit.SetInsertionPoint(caret + static_cast<long>(character.length()));
    Send(edit, wxEVT_TEXT, 0);
  }
  void TypeAll(wxTextCtrl& edit, const std::string& text) const {
    for (const wxUniChar c : wxString::FromUTF8(text)) Type(edit, wxString(c));
  }
  void ShowTab(int page) const { Tabs().SetSelection(page); }
  void PressEscape() const {
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    m_dialog.GetEventHandler()->ProcessEvent(escape);
  }
  // The close box.
  void CloseBox() const { m_dialog.Close(); }

 private:
  static void Send(wxWindow& control, wxEventType type, int value) {
    wxCommandEvent event(type, control.GetId());
    event.SetEventObject(&control);
    event.SetInt(value);
    control.GetEventHandler()->ProcessEvent(event);
  }

  wxDialog& m_dialog;
};

class ExclusionDialogWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_tree.Make("bak/\n");
    m_tree.Write("bak/backupSettings.ini", SettingsText({.limit = 3}));
  }
  void TearDown() override {
    EXPECT_EQ(Dialogs().Pending(), 0u) << "the dialog never showed";
    Dialogs().Clear();
  }

  // Shows the dialog for the project in bak/ and lets `act` work it; the
  // dialog's result.
  int Run(const std::function<void(CPerson&)>& act, Ui* ui = nullptr) {
    CExclusionsTabsDlg dialog(nullptr, ui != nullptr ? *ui : m_ui,
                              {"Site", m_backup}, m_lines);
    Dialogs().ExpectShown([&act](wxDialog& shown) {
      CPerson person(shown);
      act(person);
    });
    return dialog.ShowModal();
  }

  // Checks that `shown` tells of `error`: the table's texts open with it.
  static void ExpectError(const testing::Shown& shown, int error) {
    EXPECT_EQ(shown.text.rfind("Error #" + std::to_string(error) + " ", 0), 0u)
        << shown.text;
  }

  std::string Files() const {
    return m_tree.Read("bak/Exclusions.ini") + "|" +
           m_tree.Read("bak/backupSettings.ini");
  }

  testing::TempTree m_tree;
  testing::ScriptedUi m_ui;
  const std::string m_backup = m_tree.Path("bak") + "/";
  std::string m_lines = "before";
};

// A project stored in include mode opens in it: "Include" pressed, "On
// Root" offered, the presets locked. Switching modes shows and hides them;
// "On Root" is stored as it stands while hidden.
TEST_F(ExclusionDialogWindowTest, ModesShowWhatTheyOffer) {
  m_tree.Write("bak/Exclusions.ini",
               ExclusionsText({.head = "src\n.md\n",
                               .presets = std::nullopt,
                               .report = 2,
                               .root = 1,
                               .type = 1,
                               .terms = {"src", "*.md"},
                               .linuxPresets = std::nullopt}));
  const auto expectMode = [](CPerson& p, bool include) {
    EXPECT_EQ(p.Mode(id::kInclude).GetValue(), include);
    EXPECT_EQ(p.Mode(id::kExclude).GetValue(), !include);
    EXPECT_EQ(p.Box(id::kOnRoot).IsShown(), include);
    EXPECT_EQ(p.Tabs().IsThisEnabled(), !include);
    for (const int box : {kDebugBox, kExeBox, kRustBox, kPythonBox})
      EXPECT_EQ(p.Box(box).IsEnabled(), !include) << box;
  };
  const int result = Run([&](CPerson& p) {
    SCOPED_TRACE("as opened");
    expectMode(p, true);
    EXPECT_TRUE(p.Box(id::kOnRoot).GetValue());
    EXPECT_FALSE(p.Box(id::kViewResult).GetValue());
    EXPECT_EQ(Utf8(p.Edit(id::kFilter).GetValue()), "src|.md");
    EXPECT_EQ(Utf8(p.Edit(id::kMaxBackups).GetValue()), "3");
    EXPECT_EQ(p.Get<wxChoice>(id::kReport).GetSelection(), 2);

    p.Press(p.Mode(id::kExclude));
    expectMode(p, false);
    // Pressing the mode shown again leaves it pressed.
    p.Press(p.Mode(id::kExclude));
    expectMode(p, false);
    p.Press(p.Mode(id::kInclude));
    expectMode(p, true);
    p.Press(p.Mode(id::kExclude));
    p.PressOk();
  });

  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(m_tree.Read("bak/Exclusions.ini"),
            ExclusionsText({.head = "src\n.md\n",
                            .report = 2,
                            .root = 1,
                            .terms = {"src", "*.md"}}));
  EXPECT_EQ(m_lines, "src\n.md");
  EXPECT_EQ(m_ui.Count(), 0u);
}

// The number edit keeps digits only: a refused character goes at once,
// with a balloon at the edit titled with it, and the caret stays where the
// person was typing. A good number closes the balloon again.
TEST_F(ExclusionDialogWindowTest, NumberEditDropsRefusedCharacters) {
  struct Case {
    const char* typed;  // one character after the other, into an empty edit
    const char* left;
    const char* title;  // "": no balloon
  };
  const Case cases[] = {
      {"12a", "12", "Unacceptable Character ' a '"},
      {"0", "", ""},  // a lone zero means no limit
      {"07", "7", ""},
      {"1 2", "12", "Unacceptable Character '   '"},
      {"1\xC3\xA9", "1", "Unacceptable Character ' \xC3\xA9 '"},
  };
  m_tree.Write("bak/Exclusions.ini", ExclusionsText());
  const std::string before = Files();
  const int result = Run([&](CPerson& p) {
    wxTextCtrl& number = p.Edit(id::kMaxBackups);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      const std::size_t shownBefore = m_ui.Count();
      p.Replace(number, "");
      p.TypeAll(number, c.typed);
      EXPECT_EQ(Utf8(number.GetValue()), c.left);
      EXPECT_EQ(number.GetInsertionPoint(),
                static_cast<long>(number.GetValue().length()));
      if (*c.title != '\0') {
        ASSERT_EQ(m_ui.Count(), shownBefore + 1);
        const testing::Shown shown = m_ui.Last();
        EXPECT_EQ(shown.kind, testing::ShownKind::Balloon);
        EXPECT_EQ(shown.caption, c.title);
        EXPECT_EQ(shown.control, ToRef(&number));
        ExpectError(shown, 18);
      } else {
        EXPECT_EQ(m_ui.Count(), shownBefore);
      }
    }
    // A letter typed between two digits goes, the caret stays between them.
    p.Replace(number, "12");
    number.SetInsertionPoint(1);
    p.Type(number, "x");
    EXPECT_EQ(Utf8(number.GetValue()), "12");
    EXPECT_EQ(number.GetInsertionPoint(), 1);
    ASSERT_NE(m_ui.OpenBalloon(), nullptr);
    p.Type(number, "4");
    EXPECT_EQ(Utf8(number.GetValue()), "142");
    EXPECT_EQ(m_ui.OpenBalloon(), nullptr) << "a good number keeps the balloon";
    p.CloseBox();
  });

  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(m_lines, "before");
}

// Each broken filter shows its error at the filter edit and stores nothing;
// the dialog stays open for the next try, and the close box afterwards
// leaves both files as they were.
TEST_F(ExclusionDialogWindowTest, BadFiltersStoreNothing) {
  struct Case {
    bool include;
    const char* filter;
    int error;
    const char* title;  // of the character check's balloon
  };
  const Case cases[] = {
      {true, "", 26, ""},
      {false, "|obj", 14, ""},
      {false, "obj|", 15, ""},
      {false, "a||b", 16, ""},
      {false, "obj\\x", 17, "Unacceptable Character ' \\ '"},
      {true, "src|*.txt", 17, "Unacceptable Character ' * '"},
  };
  m_tree.Write("bak/Exclusions.ini",
               ExclusionsText({.head = "keep\n", .terms = {"keep"}}));
  const std::string before = Files();
  const int result = Run([&](CPerson& p) {
    wxTextCtrl& filter = p.Edit(id::kFilter);
    p.Click(p.Box(kDebugBox));
    p.Replace(p.Edit(id::kMaxBackups), "9");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.filter);
      p.Press(p.Mode(c.include ? id::kInclude : id::kExclude));
      p.Replace(filter, c.filter);
      const std::size_t shownBefore = m_ui.Count();
      p.PressOk();
      ASSERT_EQ(m_ui.Count(), shownBefore + 1);
      const testing::Shown shown = m_ui.Last();
      EXPECT_EQ(shown.kind, testing::ShownKind::Balloon);
      EXPECT_EQ(shown.control, ToRef(&filter));
      ExpectError(shown, c.error);
      if (*c.title != '\0') EXPECT_EQ(shown.caption, c.title);
      EXPECT_EQ(Files(), before);
      EXPECT_EQ(Utf8(filter.GetValue()), c.filter) << "the filter is kept";
    }
    p.CloseBox();
  });

  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(m_lines, "before");
}

// OK in exclude mode stores everything at once: a preset from each page
// (the "Linux" page's while another page shows), the typed terms behind
// them, the report, the limit, and the counters following the version list.
TEST_F(ExclusionDialogWindowTest, OkStoresBothPagesAndTheLimit) {
  m_tree.Write("bak/backupSettings.ini",
               SettingsText({.limit = 2,
                             .lastSlot = 1,
                             .lastNumber = 7,
                             .tail = "[Backup Index]\nNumber=4\n"}));
  m_tree.Write("bak/Exclusions.ini", testing::ExclusionsAtCreation());
  const int result = Run([&](CPerson& p) {
    EXPECT_EQ(p.Tabs().GetPageCount(), 2u);
    EXPECT_EQ(Utf8(p.Tabs().GetPageText(0)), "Visual Studio");
    EXPECT_EQ(Utf8(p.Tabs().GetPageText(1)), "Linux");
    p.Replace(p.Edit(id::kMaxBackups), "");
    p.TypeAll(p.Edit(id::kMaxBackups), "5");
    p.Choose(id::kReport, 1);
    // A new project's file has no "Result" yet: the box starts off.
    EXPECT_FALSE(p.Box(id::kViewResult).GetValue());
    p.Click(p.Box(id::kViewResult));
    // A project made before the choice existed: off until it is chosen.
    EXPECT_FALSE(p.Box(id::kLinkUnchanged).GetValue());
    p.Click(p.Box(id::kLinkUnchanged));
    p.Click(p.Box(kExeBox));
    p.ShowTab(1);
    p.Click(p.Box(kRustBox));
    p.Click(p.Box(kPythonBox));
    p.Click(p.Box(kPythonBox));
    p.Click(p.Box(kPythonBox));
    p.ShowTab(0);
    p.Replace(p.Edit(id::kFilter), ".log|tmp");
    p.PressOk();
  });

  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(m_tree.Read("bak/Exclusions.ini"),
            ".exe\n"
            "target\n"
            "__pycache__\n.pyc\n.pytest_cache\n.mypy_cache\n.ruff_cache\n"
            ".venv\n.tox\n"
            ".log\ntmp\n"
            "[Exclusions]\nDebug=0\nIDB=0\nOLD=0\nUpgrade=0\nEXE=1\nDLL=0\n"
            "Exist=1\n"
            "[Report]\nType=1\n"
            "[Filter]\nResult=1\nRoot=0\nType=0\nNumberOf=2\n1=*.log\n2=tmp\n"
            "[Linux Presets]\nObjects=0\nBuild=0\nRust=1\nPython=1\nNode=0\n"
            "Caches=0\n");
  EXPECT_EQ(m_tree.Read("bak/backupSettings.ini"),
            SettingsText({.limit = 5,
                          .lastSlot = 4,
                          .lastNumber = 7,
                          .linkUnchanged = 1,
                          .tail = "[Backup Index]\nNumber=4\n"}));
  EXPECT_EQ(m_lines,
            ".exe\ntarget\n__pycache__\n.pyc\n.pytest_cache\n.mypy_cache\n"
            ".ruff_cache\n.venv\n.tox\n.log\ntmp");
  EXPECT_EQ(m_ui.Count(), 0u);
}

// A preset stored on opens ticked with the text it was loaded with; only
// clicks give it the text a fresh tick gives.
TEST_F(ExclusionDialogWindowTest, LoadedDebugKeepsItsLoadedText) {
  struct Case {
    int clicks;
    const char* head;
  };
  const Case cases[] = {{0, kDebugLoaded}, {1, ""}, {2, kDebugClick}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks);
    m_tree.Write("bak/Exclusions.ini",
                 ExclusionsText({.head = kDebugLoaded,
                                 .presets = std::array<int, 6>{1},
                                 .exist = 1}));
    const int result = Run([&](CPerson& p) {
      EXPECT_TRUE(p.Box(kDebugBox).GetValue());
      for (int i = 0; i < c.clicks; ++i) p.Click(p.Box(kDebugBox));
      EXPECT_EQ(p.Box(kDebugBox).GetValue(), c.clicks != 1);
      p.PressOk();
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(m_tree.Read("bak/Exclusions.ini"),
              ExclusionsText({.head = c.head,
                              .presets = std::array<int, 6>{c.clicks != 1},
                              .exist = c.clicks != 1}));
  }
}

// Without "Exclusions.ini" the dialog shows its defaults as OK stores them:
// exclude mode, " No Report", "View Result" ticked, no limit, no preset.
TEST_F(ExclusionDialogWindowTest, MissingFileOpensWithWhatOkStores) {
  const int result = Run([&](CPerson& p) {
    EXPECT_TRUE(p.Mode(id::kExclude).GetValue());
    EXPECT_FALSE(p.Box(id::kOnRoot).IsShown());
    EXPECT_EQ(p.Get<wxChoice>(id::kReport).GetSelection(), 0);
    EXPECT_EQ(Utf8(p.Get<wxChoice>(id::kReport).GetString(0)), " No Report");
    EXPECT_TRUE(p.Box(id::kViewResult).GetValue());
    EXPECT_EQ(Utf8(p.Edit(id::kMaxBackups).GetValue()), "");
    EXPECT_TRUE(p.Box(id::kLinkUnchanged).GetValue());
    for (const int box : {kDebugBox, kExeBox, kRustBox, kPythonBox})
      EXPECT_FALSE(p.Box(box).GetValue()) << box;
    EXPECT_FALSE(p.Box(kRustBox).GetToolTipText().empty());
    p.PressOk();
  });

  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(m_tree.Read("bak/Exclusions.ini"), ExclusionsText({.result = 1}));
  EXPECT_EQ(m_tree.Read("bak/backupSettings.ini"),
            SettingsText({.linkUnchanged = 1}));
}

// Archives are packed whole each time, so the link box is only offered for
// "Folders"; a stored choice survives a time as an archive project.
TEST_F(ExclusionDialogWindowTest, LinkBoxIsOfferedForFoldersOnly) {
  struct Case {
    const char* format;
    int stored;
    bool enabled;
  };
  const Case cases[] = {{"Folders", 0, true}, {"7-Zip", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    m_tree.Write("bak/Exclusions.ini", testing::ExclusionsAtCreation());
    m_tree.Write("bak/backupSettings.ini",
                 SettingsText({.format = c.format, .linkUnchanged = c.stored}));
    const int result = Run([&](CPerson& p) {
      EXPECT_EQ(p.Box(id::kLinkUnchanged).IsEnabled(), c.enabled);
      EXPECT_EQ(p.Box(id::kLinkUnchanged).GetValue(), c.stored != 0);
      if (c.enabled) p.Click(p.Box(id::kLinkUnchanged));
      p.PressOk();
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(CProjectSettings(m_tree.Path("bak")).Load().LinkUnchanged());
  }
}

// A save whose writes do not land says so in a box and keeps the dialog
// open; Escape then leaves it without storing.
TEST_F(ExclusionDialogWindowTest, SaveThatDoesNotLandKeepsTheDialogOpen) {
  m_tree.Make("bak/Exclusions.ini/\nbak/Exclusions.ini/in-the-way\n");
  const std::string before = m_tree.Describe("bak/Exclusions.ini");
  const int result = Run([&](CPerson& p) {
    p.Replace(p.Edit(id::kFilter), "tmp");
    p.PressOk();
    ASSERT_EQ(m_ui.Count(), 1u);
    EXPECT_EQ(m_ui.Last().kind, testing::ShownKind::MessageBox);
    ExpectError(m_ui.Last(), 50);
    EXPECT_TRUE(dynamic_cast<wxDialog*>(p.Tabs().GetParent())->IsModal());
    p.PressEscape();
  });

  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(m_tree.Describe("bak/Exclusions.ini"), before);
  EXPECT_EQ(m_lines, "before");
}

// With the window's own Ui the refused character's balloon really shows,
// and leaving the dialog takes it away.
TEST_F(ExclusionDialogWindowTest, BalloonShowsAndGoesWithTheDialog) {
  m_tree.Write("bak/Exclusions.ini", ExclusionsText());
  WxUi ui;
  const int result = Run(
      [&](CPerson& p) {
        p.TypeAll(p.Edit(id::kMaxBackups), "a");
        EXPECT_NE(CErrorBalloon::Current(), nullptr);
        p.CloseBox();
      },
      &ui);
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_TRUE(testing::PumpUntil([] { return !CErrorBalloon::Current(); }));
}

}  // namespace
}  // namespace ostrel
