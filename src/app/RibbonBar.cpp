/*
 * Builds a ribbon: a top row with the File menu button, the category tabs and the Style button,
 * over a stack of scrollable pages, one per category, each holding titled panels of buttons and
 * combo boxes. Every element is filed by its command number, and any click comes out as the one
 * CommandTriggered signal. UpdateCommandStates pulls the enabled and checked states through a
 * callback, which is kept so each menu refreshes its actions just before it opens. Focus is
 * policed by an application-wide focusChanged connection plus an event filter on combo boxes: the
 * ribbon hands the focus back to the widget outside it, and a combo keeps it only until a choice,
 * Enter or Escape.
 */
#include "app/RibbonBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zev {

namespace {
// Dynamic property that each element widget carries with its command number.
constexpr const char* kCommandProperty = "zevCommandId";

// The combo box a widget is, or is part of (its line edit), or null.
QComboBox* ComboOf(QWidget* widget) {
  // The walk stops at a window, so a widget in a popup or in another top-level window is never
  // matched to a combo.
  for (QWidget* w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget())
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo;
  return nullptr;
}
} // namespace

// --- panel ------------------------------------------------------------------------------------

CRibbonPanel::CRibbonPanel(const QString& title, QWidget* parent) : QFrame(parent), m_strTitle(title) {
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Plain);
  auto* outer = new QVBoxLayout(this);
  // Tight margins: the Home category has to fit the default frame width without scrolling.
  outer->setContentsMargins(2, 2, 2, 1);
  outer->setSpacing(1);
  m_pRow = new QHBoxLayout;
  m_pRow->setSpacing(0);
  outer->addLayout(m_pRow, 1);
  auto* label = new QLabel(title, this);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  outer->addWidget(label);
}

// Without a column the element sits directly in the row, top-aligned. A column number opens a
// vertical stack at the row's current end on first use; later elements with the same number join
// that stack even when other elements were added in between.
void CRibbonPanel::AddElement(QWidget* element, int column) {
  // A click on a ribbon button leaves the keyboard focus where the user was working.
  if (qobject_cast<QAbstractButton*>(element) != nullptr) element->setFocusPolicy(Qt::NoFocus);
  if (column < 0) {
    m_pRow->addWidget(element, 0, Qt::AlignTop);
    return;
  }
  auto it = m_columns.find(column);
  if (it == m_columns.end()) {
    auto* stack = new QVBoxLayout;
    stack->setSpacing(1);
    m_pRow->addLayout(stack);
    it = m_columns.emplace(column, stack).first;
  }
  it->second->addWidget(element);
}

// --- bar --------------------------------------------------------------------------------------

CRibbonBar::CRibbonBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("RibbonBar"));
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(0);

  auto* top = new QHBoxLayout;
  top->setSpacing(4);
  m_pApplicationButton = new QToolButton(this);
  m_pApplicationButton->setText(tr("File"));
  m_pApplicationButton->setPopupMode(QToolButton::InstantPopup);
  m_pApplicationMenu = new QMenu(m_pApplicationButton);
  m_pApplicationButton->setMenu(m_pApplicationMenu);
  top->addWidget(m_pApplicationButton);

  m_pTabs = new QTabBar(this);
  m_pTabs->setDrawBase(false);
  m_pTabs->setExpanding(false);
  top->addWidget(m_pTabs);
  // The stretch pushes the Style button, and anything AddTabRowButton appends after it, to the
  // right end.
  top->addStretch(1);

  m_pStyleButton = new QToolButton(this);
  m_pStyleButton->setText(tr("Style"));
  m_pStyleButton->setPopupMode(QToolButton::InstantPopup);
  m_pStyleMenu = new QMenu(m_pStyleButton);
  m_pStyleButton->setMenu(m_pStyleMenu);
  top->addWidget(m_pStyleButton);
  layout->addLayout(top);
  m_pTabRow = top;

  m_pPages = new QStackedWidget(this);
  layout->addWidget(m_pPages);
  // Tab index and page index must stay equal; AddCategory adds one page and one tab in the same
  // call to keep them paired.
  connect(m_pTabs, &QTabBar::currentChanged, m_pPages, &QStackedWidget::setCurrentIndex);

  // Each opening of these menus refreshes their actions through the stored state callback.
  for (QMenu* menu : {m_pApplicationMenu, m_pStyleMenu})
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { OnMenuAboutToShow(menu); });

  // The ribbon never holds the keyboard focus: commands such as Copy, Select All and Next Pane
  // act on the pane the user was in. Only a combo box takes the focus, while it is being used.
  for (QWidget* w : {static_cast<QWidget*>(m_pApplicationButton), static_cast<QWidget*>(m_pTabs),
                     static_cast<QWidget*>(m_pStyleButton), static_cast<QWidget*>(m_pPages)})
    w->setFocusPolicy(Qt::NoFocus);
  // Kept so the destructor can cut exactly this connection; qApp outlives the ribbon.
  m_focusConnection = connect(qApp, &QApplication::focusChanged, this, &CRibbonBar::OnFocusChanged);
}

CRibbonBar::~CRibbonBar() {
  // The focus moves while the ribbon's widgets go away: no report may reach it then.
  disconnect(m_focusConnection);
}

void CRibbonBar::OnFocusChanged(QWidget* old, QWidget* now) {
  // Focus landing outside the ribbon is none of its business.
  if (now == nullptr || !isAncestorOf(now)) return;
  // Where the focus came from in this window (a combo's popup list or another window is no place
  // to return to).
  const bool fromOutside = old != nullptr && old->window() == window() && old != this && !isAncestorOf(old);
  // Only a move from outside records the return target, so going from one combo to another keeps
  // the first target.
  if (ComboOf(now) != nullptr) {
    if (fromOutside) m_pFocusBeforeCombo = old;
    return;
  }
  // Whatever else was added to the ribbon and took the focus gives it straight back.
  if (fromOutside) {
    // A ribbon widget that grabbed the focus from a widget elsewhere in this window hands it
    // straight back; with no such origin the focus is simply dropped.
    old->setFocus(Qt::OtherFocusReason);
  } else {
    now->clearFocus();
  }
}

void CRibbonBar::ReturnFocus() {
  QWidget* focus = QApplication::focusWidget();
  // Runs queued after a combo's activation or Enter, so by then the focus may already have left
  // the ribbon; then nothing is touched.
  if (focus == nullptr || !isAncestorOf(focus)) return;
  // m_pFocusBeforeCombo is a QPointer, so a target deleted meanwhile reads as null; a hidden
  // target cannot take the focus, so the focus is just cleared.
  if (m_pFocusBeforeCombo != nullptr && m_pFocusBeforeCombo->isVisible())
    m_pFocusBeforeCombo->setFocus(Qt::OtherFocusReason);
  else
    focus->clearFocus();
  // Reset so the next combo use records its own origin.
  m_pFocusBeforeCombo = nullptr;
}

bool CRibbonBar::eventFilter(QObject* watched, QEvent* event) {
  // Escape in a combo box gives up on it: the focus goes back.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // With the popup list open, Escape belongs to the combo to close the list; only an Escape with
    // the list closed returns the focus, and it is consumed.
    if (QComboBox* combo = ComboOf(widget); combo != nullptr && !combo->view()->isVisible()) {
      ReturnFocus();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Returns the tab index, which is also the page's index in m_pPages and m_pageRows.
int CRibbonBar::AddCategory(const QString& name) {
  // A frame narrower than the panels scrolls them rather than cutting their texts.
  auto* scroller = new QScrollArea(m_pPages);
  scroller->setFocusPolicy(Qt::NoFocus);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* page = new QWidget(scroller);
  page->setAutoFillBackground(false);
  scroller->viewport()->setAutoFillBackground(false);
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 2, 0, 0);
  row->setSpacing(2);
  // The stretch stays last: AddPanel inserts before it, so panels pack to the left in the order
  // added.
  row->addStretch(1);
  scroller->setWidget(page);
  m_pageRows.push_back(row);
  m_pPages->addWidget(scroller);
  return m_pTabs->addTab(name);
}

void CRibbonBar::FitHeight() {
  int height = 0;
  // Each page's size hint covers all of its panels; the tallest wins so switching tabs never
  // changes the ribbon's height.
  for (QHBoxLayout* row : m_pageRows) height = std::max(height, row->parentWidget()->sizeHint().height());
  // E.g. tallest page 80 px and a 16 px scroll bar extent give a fixed height of 98.
  m_pPages->setFixedHeight(height + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
}

CRibbonPanel* CRibbonBar::AddPanel(int category, const QString& title) {
  // at() throws std::out_of_range for a category index AddCategory never returned.
  QHBoxLayout* row = m_pageRows.at(static_cast<std::size_t>(category));
  auto* panel = new CRibbonPanel(title, row->parentWidget());
  row->insertWidget(row->count() - 1, panel);  // before the closing stretch
  return panel;
}

int CRibbonBar::GetCategoryCount() const { return m_pTabs->count(); }
QString CRibbonBar::GetCategoryName(int category) const { return m_pTabs->tabText(category); }
void CRibbonBar::SetActiveCategory(int category) { m_pTabs->setCurrentIndex(category); }
int CRibbonBar::GetActiveCategory() const { return m_pTabs->currentIndex(); }

QList<CRibbonPanel*> CRibbonBar::GetPanels(int category) const {
  QList<CRibbonPanel*> panels;
  QHBoxLayout* row = m_pageRows.at(static_cast<std::size_t>(category));
  for (int i = 0; i < row->count(); ++i)
    if (auto* panel = qobject_cast<CRibbonPanel*>(row->itemAt(i)->widget())) panels << panel;
  return panels;
}

QToolButton* CRibbonBar::AddButton(CRibbonPanel* panel, int id, const QString& text, bool large,
                                   bool checkable, int column) {
  auto* button = new QToolButton(panel);
  button->setFocusPolicy(Qt::NoFocus);
  button->setText(text);
  button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  button->setProperty(kCommandProperty, id);
  button->setCheckable(checkable);
  button->setAutoRaise(true);
  button->setToolButtonStyle(large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextOnly);
  // Large buttons get a fixed minimum height of 48 px.
  if (large) button->setMinimumHeight(48);
  // The check mark follows the frame's state, not the click: the command decides.
  connect(button, &QToolButton::clicked, this, [this, button, id, checkable] {
    // Qt has already flipped a checkable button when clicked is emitted; flipping it again undoes
    // the click, leaving the state for UpdateCommandStates to set.
    if (checkable) button->setChecked(!button->isChecked());
    emit CommandTriggered(id);
  });
  panel->AddElement(button, column);
  // A second element with the same id replaces the first in the map, so only the latest receives
  // states and is found by FindByID.
  m_elements[id] = button;
  return button;
}

QToolButton* CRibbonBar::AddMenuButton(CRibbonPanel* panel, int id, const QString& text, QMenu* menu) {
  auto* button = new QToolButton(panel);
  button->setFocusPolicy(Qt::NoFocus);
  button->setText(text);
  button->setProperty(kCommandProperty, id);
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setMinimumHeight(48);
  button->setPopupMode(QToolButton::InstantPopup);
  // Passing the menu's own window flags keeps it a popup; a plain setParent would reset the flags
  // and make it a child widget. The button now owns the menu.
  menu->setParent(button, menu->windowFlags());
  button->setMenu(menu);
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { OnMenuAboutToShow(menu); });
  // Menu buttons always go directly into the row, never into a column stack.
  panel->AddElement(button);
  m_elements[id] = button;
  return button;
}

void CRibbonBar::AddCombo(CRibbonPanel* panel, int id, const QString& caption, QComboBox* combo,
                          int width, int column) {
  auto* holder = new QWidget(panel);
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  if (!caption.isEmpty()) row->addWidget(new QLabel(caption, holder));
  combo->setParent(holder);
  combo->setProperty(kCommandProperty, id);
  combo->setFixedWidth(width);
  // Once a choice is made (or typed and confirmed), the focus returns to where it was.
  combo->setFocusPolicy(Qt::ClickFocus);
  // Queued so ReturnFocus runs after the combo has finished handling the activation.
  connect(combo, &QComboBox::activated, this, &CRibbonBar::ReturnFocus, Qt::QueuedConnection);
  combo->installEventFilter(this);
  if (QLineEdit* edit = combo->lineEdit()) {
    connect(edit, &QLineEdit::returnPressed, this, &CRibbonBar::ReturnFocus, Qt::QueuedConnection);
    // An editable combo's key presses reach its line edit, so the Escape filter is installed there
    // too.
    edit->installEventFilter(this);
  }
  row->addWidget(combo);
  panel->AddElement(holder, column);
  m_elements[id] = combo;
}

QToolButton* CRibbonBar::AddTabRowButton(int id, const QString& text, const QString& toolTip) {
  auto* button = new QToolButton(this);
  button->setText(text);
  button->setToolTip(toolTip);
  button->setProperty(kCommandProperty, id);
  button->setAutoRaise(true);
  connect(button, &QToolButton::clicked, this, [this, id] { emit CommandTriggered(id); });
  // Appended at the row's end, after the Style button and any earlier tab-row buttons.
  m_pTabRow->addWidget(button);
  m_elements[id] = button;
  return button;
}

QAction* CRibbonBar::AddMenuCommand(QMenu* menu, int id, const QString& text, bool checkable) {
  QAction* action = menu->addAction(text);
  action->setData(id);
  action->setCheckable(checkable);
  connect(action, &QAction::triggered, this, [this, action, id, checkable] {
    // Same undo of Qt's automatic toggle as for checkable buttons.
    if (checkable) action->setChecked(!action->isChecked());
    emit CommandTriggered(id);
  });
  // A multimap: several actions may share one id, and UpdateCommandStates updates each of them.
  m_actions.emplace(id, action);
  return action;
}

QAction* CRibbonBar::AddSubmenu(QMenu* menu, int id, QMenu* submenu) {
  QAction* action = menu->addMenu(submenu);
  // The id in the action's data is what OnMenuAboutToShow reads to refresh the submenu's entry.
  action->setData(id);
  connect(submenu, &QMenu::aboutToShow, this, [this, submenu] { OnMenuAboutToShow(submenu); });
  m_actions.emplace(id, action);
  return action;
}

QToolButton* CRibbonBar::AddQuickAccessButton(int id, const QString& text, QMenu* menu) {
  // Item 0 of the ribbon's layout is the top row built in the constructor.
  auto* top = qobject_cast<QHBoxLayout*>(layout()->itemAt(0)->layout());
  auto* button = new QToolButton(this);
  button->setText(text);
  button->setProperty(kCommandProperty, id);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setPopupMode(QToolButton::InstantPopup);
  menu->setParent(button, menu->windowFlags());
  button->setMenu(menu);
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { OnMenuAboutToShow(menu); });
  // After the application button and the quick access buttons before it.
  int at = top->indexOf(m_pApplicationButton) + 1;
  // Skips the quick access buttons already there, so they appear in call order: with File at 0 and
  // two of them at 1 and 2, the third goes in at 3, before the tabs.
  while (at < top->count() && top->itemAt(at)->widget() != nullptr &&
         top->itemAt(at)->widget()->property("zevQuickAccess").toBool())
    ++at;
  button->setProperty("zevQuickAccess", true);
  top->insertWidget(at, button);
  m_elements[id] = button;
  return button;
}

void CRibbonBar::SetCategoryVisible(int category, bool visible) { m_pTabs->setTabVisible(category, visible); }

QWidget* CRibbonBar::FindByID(int id) const {
  const auto it = m_elements.find(id);
  return it != m_elements.end() ? it->second : nullptr;
}

QAction* CRibbonBar::FindMenuCommand(int id) const {
  const auto it = m_actions.find(id);
  return it != m_actions.end() ? it->second : nullptr;
}

void CRibbonBar::SetElementText(int id, const QString& text) {
  // Only buttons take new text; a combo with this id is left unchanged.
  if (auto* button = qobject_cast<QToolButton*>(FindByID(id))) button->setText(text);
}

QString CRibbonBar::GetElementText(int id) const {
  if (auto* button = qobject_cast<QToolButton*>(FindByID(id))) return button->text();
  if (auto* combo = qobject_cast<QComboBox*>(FindByID(id))) return combo->currentText();
  return {};
}

void CRibbonBar::UpdateCommandStates(const std::function<RibbonCommandState(int id)>& stateOf) {
  // Stored so menus opened later ask the same callback.
  m_stateOf = stateOf;
  for (const auto& [id, element] : m_elements) {
    // Called once per element and once per action entry; checked is applied only to checkable
    // ones.
    const RibbonCommandState state = stateOf(id);
    element->setEnabled(state.enabled);
    if (auto* button = qobject_cast<QToolButton*>(element); button != nullptr && button->isCheckable())
      button->setChecked(state.checked);
  }
  for (const auto& [id, action] : m_actions) {
    const RibbonCommandState state = stateOf(id);
    action->setEnabled(state.enabled);
    if (action->isCheckable()) action->setChecked(state.checked);
  }
}

void CRibbonBar::OnMenuAboutToShow(QMenu* menu) {
  // Before the first UpdateCommandStates there is no callback and menus keep their current states.
  if (!m_stateOf) return;
  for (QAction* action : menu->actions()) {
    bool ok = false;
    const int id = action->data().toInt(&ok);
    // Actions without integer data, or with id 0, such as separators, are skipped.
    if (!ok || id == 0) continue;
    const RibbonCommandState state = m_stateOf(id);
    action->setEnabled(state.enabled);
    if (action->isCheckable()) action->setChecked(state.checked);
  }
}

void CRibbonBar::SetBackground(const QColor& color) {
  QPalette p = palette();
  // Painted because the constructor turned on autoFillBackground.
  p.setColor(QPalette::Window, color);
  setPalette(p);
}

} // namespace zev
