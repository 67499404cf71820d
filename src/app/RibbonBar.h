// The main frame's ribbon: an application button with its menu, the category tabs (Home,
// Settings), a "Style" menu beside the tabs, and under the tabs the panels of the current
// category, each a row of tool buttons or combo boxes with its name below.
//
// Every element carries a command number. A click sends CommandTriggered(id); the frame answers
// UpdateCommandStates with the enabled and checked state of each element's command.
#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QMenu;
class QAction;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QVBoxLayout;

namespace zev {

class CRibbonPanel final : public QFrame {
  Q_OBJECT
public:
  CRibbonPanel(const QString& title, QWidget* parent);
  QString Title() const { return m_strTitle; }
  // Adds a widget to the panel's row; column >= 0 stacks small elements in that column.
  void AddElement(QWidget* element, int column = -1);

private:
  QString m_strTitle;
  QHBoxLayout* m_pRow;
  std::map<int, QVBoxLayout*> m_columns;
};

struct RibbonCommandState {
  bool enabled = false;
  bool checked = false;
};

class CRibbonBar final : public QWidget {
  Q_OBJECT
public:
  explicit CRibbonBar(QWidget* parent = nullptr);
  ~CRibbonBar() override;

  int AddCategory(const QString& name);
  CRibbonPanel* AddPanel(int category, const QString& title);
  // Sizes the panel area to its tallest category, with room for a scroll bar; call once built.
  void FitHeight();
  int GetCategoryCount() const;
  QString GetCategoryName(int category) const;
  void SetActiveCategory(int category);
  int GetActiveCategory() const;
  QList<CRibbonPanel*> GetPanels(int category) const;

  // A large (icon above text) or small button.
  QToolButton* AddButton(CRibbonPanel* panel, int id, const QString& text, bool large,
                         bool checkable = false, int column = -1);
  // A button that opens a menu; the menu's actions carry their command numbers.
  QToolButton* AddMenuButton(CRibbonPanel* panel, int id, const QString& text, QMenu* menu);
  // A combo box with a caption; the combo is the caller's (already built).
  void AddCombo(CRibbonPanel* panel, int id, const QString& caption, QComboBox* combo, int width,
                int column = -1);
  // A small button at the right end of the tab row, after the Style menu (the About button).
  QToolButton* AddTabRowButton(int id, const QString& text, const QString& toolTip);
  // An action of one of the ribbon's menus (the application menu, the style menu, a menu button).
  QAction* AddMenuCommand(QMenu* menu, int id, const QString& text, bool checkable = false);
  // A submenu of one of the ribbon's menus that is a command of its own (enabled by its update).
  QAction* AddSubmenu(QMenu* menu, int id, QMenu* submenu);
  // A small button with a menu on the quick access toolbar, beside the application button.
  QToolButton* AddQuickAccessButton(int id, const QString& text, QMenu* menu);
  // Shows or hides a category's tab (a category shown only in one mode, such as print preview).
  void SetCategoryVisible(int category, bool visible);

  QMenu* GetApplicationMenu() const { return m_pApplicationMenu; }
  QMenu* GetStyleMenu() const { return m_pStyleMenu; }
  QToolButton* GetApplicationButton() const { return m_pApplicationButton; }
  QTabBar* GetTabBar() const { return m_pTabs; }

  // The element (button or combo) of a command, or null.
  QWidget* FindByID(int id) const;
  QAction* FindMenuCommand(int id) const;
  void SetElementText(int id, const QString& text);
  QString GetElementText(int id) const;

  // Asks for the state of every element's and menu command's command and applies it.
  void UpdateCommandStates(const std::function<RibbonCommandState(int id)>& stateOf);
  // The background of the ribbon, by look.
  void SetBackground(const QColor& color);

signals:
  void CommandTriggered(int id);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void OnMenuAboutToShow(QMenu* menu);
  // Keeps the keyboard focus out of the ribbon (combo boxes excepted, while in use).
  void OnFocusChanged(QWidget* old, QWidget* now);
  // A combo box was used: the focus goes back to the widget that had it before.
  void ReturnFocus();

  QToolButton* m_pApplicationButton;
  QMenu* m_pApplicationMenu;
  QToolButton* m_pStyleButton;
  QHBoxLayout* m_pTabRow;
  QMenu* m_pStyleMenu;
  QTabBar* m_pTabs;
  QStackedWidget* m_pPages;
  std::vector<QHBoxLayout*> m_pageRows;
  std::map<int, QWidget*> m_elements;
  std::multimap<int, QAction*> m_actions;
  std::function<RibbonCommandState(int)> m_stateOf;
  QPointer<QWidget> m_pFocusBeforeCombo;
  QMetaObject::Connection m_focusConnection;
};

} // namespace zev
