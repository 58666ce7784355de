/*
 * Edits a battle's army table in a dialog, with the slot list on the left and controls for the
 * current slot on the right. The constructor reads every slot into m_table. showSlot pushes one
 * slot's values into the controls while m_showing is set. Each control's handler writes its change
 * straight back into the slot current() returns, so m_table holds what the controls show. Ctrl+C,
 * Ctrl+V and Delete copy, paste and clear whole slots through a buffer shared per command.
 * saveFields refuses repeated names and writes every slot back.
 */
#include "commands/battle_setup/army_table_dialog.h"

#include "commands/battle_setup/battle_setup_dialogs.h"
#include "commands/common/character_picker.h"
#include "commands/common/list_sources.h"
#include "commands/common/map_button.h"
#include "commands/common/number_field.h"
#include "commands/common/placeholder_item.h"
#include "commands/common/person_list_model.h"
#include "core/game/game_data.h"
#include "core/param_tags.h"
#include "platform/number_box.h"
#include "workspace/dialog_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace commands {

namespace {

// Coordinates at or above this value are variable cells: "*n" is held as kVariableCellBase + n, so
// "*5" is held as 65541.
constexpr int kVariableCellBase = 0x10000;
// Largest plain coordinate: a larger typed number is cut to it, while a larger stored one is kept
// as loaded.
constexpr int kCellLimit = 40;
// Index of 묵인방향, the fifth direction item, which stands for the default facing stored as
// kStoredDefaultFacing.
constexpr int kDefaultFacingItem = 4;
constexpr QStringView kDirectionWords[] = {u"북쪽", u"동쪽", u"남쪽", u"서쪽", u"묵인방향"};
constexpr QStringView kTroopWords[] = {u"초급", u"중급", u"고급"};
// Item i of each AI list is policy i; aiChosen reads 3 and 5 as person targets and 4 and 6 as cell
// targets.
constexpr QStringView kPolicyWords[] = {u"적이 오면 출격", u"무조건 출격", u"항상 제자리", u"공격 무장",
                                        u"도착 지점",      u"동행 무장",   u"퇴각 지점"};

// Item i of the box is words[i], in order, and the box is owned by `owner`.
QComboBox *fixedCombo(QWidget *owner, const char *name, std::span<const QStringView> words)
{
    auto *box = new QComboBox(owner);
    box->setObjectName(QLatin1String(name));
    for (QStringView w : words)
        box->addItem(w.toString());
    return box;
}

// The value of a coordinate text; `overLimit` tells a plain number above 40.
std::int32_t coordinateValue(const QString &text, bool *overLimit = nullptr)
{
    // A plain value may carry a minus sign. Text after the leading number is ignored, so "12*3"
    // reads 12.
    static const QRegularExpression leading(QStringLiteral("^-?\\d+"));
    if (overLimit)
        *overLimit = false;
    if (text.startsWith(u'*')) {
        static const QRegularExpression digits(QStringLiteral("^\\d+"));
        const auto m = digits.match(QStringView(text).mid(1));
        // At most twelve digits are read, so the number fits in 64 bits. A '*' with no digits
        // after it gives variable 0, which is kVariableCellBase itself.
        qint64 k = m.hasMatch() ? m.captured().left(12).toLongLong() : 0;
        // Past 32 bits there is no cell: the variable number is cut.
        k = std::min<qint64>(k, std::numeric_limits<std::int32_t>::max() - kVariableCellBase);
        return std::int32_t(kVariableCellBase + k);
    }
    const auto m = leading.match(text);
    // Text with no leading number, empty text included, reads as 0.
    if (!m.hasMatch())
        return 0;
    const qint64 v = m.captured().left(12).toLongLong();
    if (v > kCellLimit) {
        if (overLimit)
            *overLimit = true;
        return kCellLimit;
    }
    // Negative values are kept and cut only at the 32-bit minimum; for example "57" returns 40
    // with overLimit set, while "-3" returns -3.
    return std::int32_t(std::max<qint64>(v, std::numeric_limits<std::int32_t>::min()));
}

// How the default facing is stored; saveFields writes the item kDefaultFacingItem back as this
// value.
constexpr int kStoredDefaultFacing = 0xFFFF;

// Flags above 1 load clear. The default facing is stored as 0xFFFF and held
// as its item; list values no item stands for stay as stored, for the
// placeholders that show them.
core::ArmySlot loadedSlot(core::ArmySlot s)
{
    if (s.relief > 1)
        s.relief = 0;
    if (s.hidden > 1)
        s.hidden = 0;
    if (s.direction == kStoredDefaultFacing)
        s.direction = kDefaultFacingItem;
    return s;
}

// A stored list value past the items reads as the other dialogs read the
// same value: the caption's word for it ("묵인방향", "- Lv 51"), where the
// caption has none the item the list loads it as, else its number.
QString placeholderFor(int value, const workspace::EditContext &ctx, int captionTag, const QString &loadedAs = {})
{
    return placeholderText(captionTag, value, ctx, loadedAs);
}

} // namespace

// Turns coordinateValue's results back into text: 65541 shows as "*5", 40 as "40", and a negative
// number keeps its sign.
QString ArmyTableDialog::coordinateText(std::int32_t value)
{
    if (value >= kVariableCellBase)
        return u'*' + QString::number(value - kVariableCellBase);
    return QString::number(value);
}

// build() runs before any slot is read, so every control exists when the first slot is shown.
// m_loaded is set only after row 0 is selected, so that first showing takes no focus.
ArmyTableDialog::ArmyTableDialog(workspace::EditContext &ctx, const ArmyTableConfig &config)
    : CommandDialog(ctx, config.layout->code), m_config(config)
{
    setObjectName(QLatin1String(config.formName));
    // The level list is filled from this count, so it must be read before build().
    m_levelMax = readSettingCount(ctx, kCharLvMax);
    build();

    auto &model = PersonListModel::shared(ctx.nameTables());
    const core::ArmyTableLayout &layout = *config.layout;
    m_table.reserve(std::size_t(layout.slotCount));
    // One flag per slot, so that touchSlot marks a slot's stored positions only the first time.
    m_touchedSlots.assign(std::size_t(layout.slotCount), false);
    for (int i = 0; i < layout.slotCount; ++i) {
        m_table.push_back(loadedSlot(core::readArmySlot(key(), layout, i)));
        // Each list row shows its slot's person by name, and saveFields compares these texts.
        m_list->addItem(model.text(person::rowOfValue(m_table.back().person)));
    }
    m_list->setCurrentRow(0);
    m_loaded = true;
}

// Lays out the slot list and the controls and wires every control to write into current().
void ArmyTableDialog::build()
{
    auto *columns = new QHBoxLayout;
    body()->addLayout(columns);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lChar"));
    // Key presses on the list (copy, paste, delete) go through eventFilter.
    m_list->installEventFilter(this);
    columns->addWidget(m_list);

    auto *right = new QVBoxLayout;
    columns->addLayout(right);

    PickerOptions options;
    options.pair = true;
    options.focusSelectsMode = true;
    // With `pair`, the picker has two elements: 0 is the slot's person, and 1 is the AI target
    // person placed in panel 1 below.
    m_picker = new CharacterPicker(this, context().nameTables(), options);
    right->addWidget(m_picker->modeRow());

    auto *grid = new QGridLayout;
    right->addLayout(grid);
    int r = 0;
    auto *personLabel = new QLabel(QStringLiteral("인물"), this);
    personLabel->setObjectName(QStringLiteral("Label1"));
    personLabel->setBuddy(m_picker->elementWidget(0));
    grid->addWidget(personLabel, r, 0);
    grid->addWidget(m_picker->elementWidget(0), r++, 1);

    auto *flags = new QHBoxLayout;
    if (m_config.layout->hasRelief) {
        m_relief = new QCheckBox(QStringLiteral("원군"), this);
        m_relief->setObjectName(QStringLiteral("ckRelief"));
        flags->addWidget(m_relief);
        // Written at once as 0 or 1; a stored flag above 1 was already cleared by loadedSlot.
        connect(m_relief, &QCheckBox::toggled, this, [this](bool on) {
            if (auto *s = current())
                s->relief = on ? 1 : 0;
        });
    }
    m_hide = new QCheckBox(QStringLiteral("숨음"), this);
    m_hide->setObjectName(QStringLiteral("ckHide"));
    flags->addWidget(m_hide);
    flags->addStretch();
    connect(m_hide, &QCheckBox::toggled, this, [this](bool on) {
        if (auto *s = current())
            s->hidden = on ? 1 : 0;
    });
    grid->addLayout(flags, r++, 0, 1, 2);

    // A coordinate row: "좌표 : (x, y)" with its Map button.
    auto coordinateRow = [this](int element, QWidget *owner) {
        auto *row = new QHBoxLayout;
        auto *label = new QLabel(QStringLiteral("좌표 : ("), owner);
        label->setObjectName(QStringLiteral("Label2_%1").arg(element));
        row->addWidget(label);
        for (int k = 0; k < 2; ++k) {
            auto *box = new QLineEdit(owner);
            box->setObjectName(QStringLiteral("%1%2").arg(k == 0 ? "tX" : "tY").arg(element));
            // Only digits and '*' can be typed, so the text is a plain cell or a variable cell,
            // and coordinateValue reads either.
            box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9*]*")), box));
            platform::selectAllOnFocus(box);
            platform::forceAlphaIME(box);
            box->installEventFilter(this);
            box->setMaximumWidth(60);
            (k == 0 ? m_x : m_y)[element] = box;
            row->addWidget(box);
            row->addWidget(new QLabel(k == 0 ? QStringLiteral(",") : QStringLiteral(")"), owner));
            // k == 1 marks the y box.
            connect(box, &QLineEdit::textChanged, this, [this, element, k] { coordinateChanged(element, k == 1); });
        }
        m_map[element] = new QPushButton(QStringLiteral("Map"), owner);
        m_map[element]->setObjectName(QStringLiteral("cMap%1").arg(element));
        m_map[element]->setAutoDefault(false);
        connect(m_map[element], &QPushButton::clicked, this, [this, element] { openMap(element); });
        row->addWidget(m_map[element]);
        row->addStretch();
        return row;
    };
    grid->addLayout(coordinateRow(0, this), r++, 0, 1, 2);

    auto addListRow = [&](const QString &text, const char *labelName, QComboBox *box) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QLatin1String(labelName));
        label->setBuddy(box);
        grid->addWidget(label, r, 0);
        grid->addWidget(box, r++, 1);
    };
    m_direction = fixedCombo(this, "cbDirection", kDirectionWords);
    addListRow(QStringLiteral("방향"), "Label3_1", m_direction);
    m_level = new QComboBox(this);
    m_level->setObjectName(QStringLiteral("cbLV"));
    m_level->setMaxVisibleItems(25);
    // The items run from "+ Lv 0" to "+ Lv max", then from "- Lv 1" to "- Lv max", 2·max+1 in all;
    // a maximum of 50 gives 101 items.
    for (int j = 0; j <= m_levelMax; ++j)
        m_level->addItem(QStringLiteral("+ Lv ") + QString::number(j));
    for (int k = 1; k <= m_levelMax; ++k)
        m_level->addItem(QStringLiteral("- Lv ") + QString::number(k));
    addListRow(QStringLiteral("유닛 Lv 상승"), "Label4", m_level);
    m_troop = fixedCombo(this, "cbArmyLv", kTroopWords);
    addListRow(QStringLiteral("병종 등급 제한"), "Label5", m_troop);

    // A placeholder picked back gives the slot its stored value again.
    const std::pair<QComboBox *, int core::ArmySlot::*> slotLists[] = {
        {m_direction, &core::ArmySlot::direction},
        {m_level, &core::ArmySlot::levelChange},
        {m_troop, &core::ArmySlot::troopLimit},
    };
    for (const auto &row : slotLists) {
        QComboBox *box = row.first;
        int core::ArmySlot::*member = row.second;
        markOwnItems(box);
        // One lambda serves all three lists by writing through the pointer to member; index -1, a
        // cleared list, is skipped.
        connect(box, &QComboBox::currentIndexChanged, this, [this, box, member](int i) {
            if (auto *s = current(); s && i >= 0)
                s->*member = itemValue(box, i);
        });
    }

    // Three AI panels in one place; the policy decides which one shows.
    const char *panelNames[3] = {"gbNomal", "gbChar", "gbCoor"};
    const char *aiLabelNames[3] = {"Label6", "Label7", "Label8"};
    auto *panelStack = new QVBoxLayout;
    for (int k = 0; k < 3; ++k) {
        // All three panels stay in the layout, and aiChosen makes only one of them visible.
        m_panels[k] = new QGroupBox(QStringLiteral("AI"), this);
        m_panels[k]->setObjectName(QLatin1String(panelNames[k]));
        auto *panel = new QGridLayout(m_panels[k]);
        auto *aiLabel = new QLabel(QStringLiteral("AI"), m_panels[k]);
        aiLabel->setObjectName(QLatin1String(aiLabelNames[k]));
        // Each panel has its own policy list with the same seven items, and aiChosen keeps all
        // three on one index.
        m_ai[k] = fixedCombo(m_panels[k], "", kPolicyWords);
        markOwnItems(m_ai[k]);
        aiLabel->setBuddy(m_ai[k]);
        m_ai[k]->setObjectName(QStringLiteral("cbAI%1").arg(k));
        panel->addWidget(aiLabel, 0, 0);
        panel->addWidget(m_ai[k], 0, 1);
        connect(m_ai[k], &QComboBox::currentIndexChanged, this, [this, k](int i) { aiChosen(k, i); });
        panelStack->addWidget(m_panels[k]);
    }
    {
        auto *panel = static_cast<QGridLayout *>(m_panels[1]->layout());
        auto *label = new QLabel(QStringLiteral("인물"), m_panels[1]);
        label->setObjectName(QStringLiteral("Label3_0"));
        label->setBuddy(m_picker->elementWidget(1));
        panel->addWidget(label, 1, 0);
        // The picker's second element moves into the person panel, so it shows and hides with that
        // panel.
        m_picker->elementWidget(1)->setParent(m_panels[1]);
        panel->addWidget(m_picker->elementWidget(1), 1, 1);
        auto *coor = static_cast<QGridLayout *>(m_panels[2]->layout());
        // The second coordinate row (element 1) lives in the cell panel.
        coor->addLayout(coordinateRow(1, m_panels[2]), 1, 0, 1, 2);
    }
    right->addLayout(panelStack);
    right->addStretch();

    // Element 0's list sets the slot's person, and element 1's list sets the AI person.
    for (int i = 0; i < 2; ++i)
        connect(m_picker->list(i), &QComboBox::currentIndexChanged, this, [this, i](int row) { personChosen(i, row); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { showSlot(row); });
}

core::ArmySlot *ArmyTableDialog::current()
{
    // Null when no row is selected or the row lies past the table, so every handler checks it.
    const int row = m_list ? m_list->currentRow() : -1;
    return row >= 0 && row < int(m_table.size()) ? &m_table[std::size_t(row)] : nullptr;
}

void ArmyTableDialog::showSlot(int row)
{
    if (row < 0 || row >= int(m_table.size()))
        return;
    // Every control set here writes back into the slot through its own
    // handler, so work from a copy.
    const core::ArmySlot s = m_table[std::size_t(row)];
    // While this is set, coordinateChanged keeps the shown coordinates out of the slot, so a
    // stored cell above 40 is neither cut nor rewritten.
    m_showing = true;
    m_picker->setStoredValue(0, s.person);
    // Called directly because currentIndexChanged does not fire when the index stays the same. The
    // slot and its list row then follow the picker's row either way.
    personChosen(0, m_picker->list(0)->currentIndex());
    if (m_relief)
        m_relief->setChecked(s.relief == 1);
    m_hide->setChecked(s.hidden == 1);
    // While showing, coordinateChanged returns early, so the slot keeps its loaded value.
    m_x[0]->setText(coordinateText(s.x));
    m_y[0]->setText(coordinateText(s.y));
    showListValues(s);
    m_picker->setStoredValue(1, s.aiPerson);
    personChosen(1, m_picker->list(1)->currentIndex());
    m_x[1]->setText(coordinateText(s.aiX));
    m_y[1]->setText(coordinateText(s.aiY));
    m_showing = false;
    // No focus is taken during construction.
    if (m_loaded)
        m_list->setFocus();
}

void ArmyTableDialog::showListValues(const core::ArmySlot &s)
{
    const workspace::EditContext &ctx = context();
    showStoredValue(m_direction, s.direction, placeholderFor(s.direction, ctx, core::tags::Direction));
    showStoredValue(m_level, s.levelChange, placeholderFor(s.levelChange, ctx, core::tags::LevelChange));
    // The caption has no word for a troop-class limit, nor for a policy past
    // the seven: they load as "고급" and as the first policy.
    showStoredValue(m_troop, s.troopLimit, placeholderFor(s.troopLimit, ctx, 0, kTroopWords[2].toString()));
    const QString policy = placeholderFor(s.aiPolicy, ctx, core::tags::AIPolicy, kPolicyWords[0].toString());
    for (QComboBox *ai : m_ai)
        showStoredValue(ai, s.aiPolicy, policy);
    // Syncs the three AI lists and shows the panel for the loaded policy; showSlot then moves the
    // focus back to the list.
    aiChosen(0, m_ai[0]->currentIndex());
}

void ArmyTableDialog::personChosen(int element, int row)
{
    core::ArmySlot *s = current();
    if (!s || row < 0)
        return;
    // The picker row is mapped to a stored person value. Element 0 also renames the list row,
    // which saveFields compares.
    const int value = person::valueOfRow(row);
    if (element == 0) {
        s->person = value;
        auto &model = PersonListModel::shared(context().nameTables());
        m_list->currentItem()->setText(model.text(row));
    } else {
        s->aiPerson = value;
    }
}

void ArmyTableDialog::coordinateChanged(int element, bool isY)
{
    QLineEdit *box = isY ? m_y[element] : m_x[element];
    bool over = false;
    const std::int32_t v = coordinateValue(box->text(), &over);
    // A stored cell is shown as it is and stays in the slot unchanged.
    if (m_showing)
        return;
    if (over) {
        // The second run reads "40", which is within the limit, and stores 40; typing "57"
        // therefore leaves 40 in both the box and the slot.
        box->setText(QString::number(kCellLimit));  // runs this handler again
        return;
    }
    core::ArmySlot *s = current();
    if (!s)
        return;
    (element == 0 ? (isY ? s->y : s->x) : (isY ? s->aiY : s->aiX)) = v;
}

void ArmyTableDialog::aiChosen(int index, int item)
{
    // m_syncingAI stops the re-entry that each setCurrentIndex below causes through the other
    // lists' handlers.
    if (m_syncingAI)
        return;
    ++m_syncingAI;
    // The three lists hold the same items, a placeholder included.
    for (QComboBox *box : m_ai)
        box->setCurrentIndex(item);
    --m_syncingAI;
    // A negative value means no item: the slot keeps its policy, but the panels still follow the
    // negative value and show panel 0.
    const int policy = itemValue(m_ai[0], item);
    if (core::ArmySlot *s = current(); s && policy >= 0)
        s->aiPolicy = policy;
    // Policies 3 and 5 (공격 무장, 동행 무장) target a person, and 4 and 6 (도착 지점, 퇴각 지점) target a cell;
    // every other policy shows the plain panel.
    const bool person = policy == 3 || policy == 5;
    const bool cell = policy == 4 || policy == 6;
    const int shown = person ? 1 : cell ? 2 : 0;
    m_panels[0]->setVisible(shown == 0);
    m_panels[2]->setVisible(shown == 2);
    m_panels[1]->setVisible(shown == 1);
    // Only after construction does the focus move to the list of the panel now shown.
    if (m_loaded && index >= 0)
        m_ai[shown]->setFocus();
}

void ArmyTableDialog::openMap(int element)
{
    const workspace::MapPickers &pickers = workspace::DialogRegistry::instance().mapPickers();
    // Without a registered battle-map picker the button does nothing.
    if (!pickers.battle)
        return;
    workspace::BattleMapRequest request;
    // Element 1 picks one cell; element 0 uses the command's own map mode.
    request.mode = element == 1 ? workspace::kOneCell : m_config.unitMapMode;
    request.x0 = numberInBox(m_x[element]->text());
    request.y0 = numberInBox(m_y[element]->text());
    // Every slot's name and position is passed along in list order, the current slot's included.
    for (int i = 0; i < m_list->count(); ++i)
        request.unitNames << m_list->item(i)->text();
    for (const core::ArmySlot &s : m_table) {
        request.unitX.push_back(s.x);
        request.unitY.push_back(s.y);
    }
    const std::optional<workspace::BattleMapPick> pick = pickers.battle(context(), request);
    // With no result, the boxes stay as they are.
    if (!pick)
        return;
    // As decimal text, so the boxes' handlers store and limit it.
    m_x[element]->setText(QString::number(pick->first.x()));
    m_y[element]->setText(QString::number(pick->first.y()));
}

// The buffer is shared by every dialog of the same command and lasts until resetArmyCopyBuffers.
void ArmyTableDialog::copySlot()
{
    // Every control writes its changes into the slot at once, so the slot is
    // what the controls show, values they show as stored (a cell above 40, a
    // placeholder) included.
    if (const core::ArmySlot *s = current())
        *m_config.copyBuffer = *s;
}

void ArmyTableDialog::pasteSlot(const core::ArmySlot &s)
{
    core::ArmySlot *target = current();
    if (!target)
        return;
    // The slot takes the values as they are and shows them as a stored slot
    // is shown, so no limit of a control cuts one of them.
    *target = s;
    // Marks the row's stored positions before showing, once per slot.
    touchSlot(m_list->currentRow());
    // Showing pushes the pasted values into the controls, and their handlers write the same values
    // into the slot again.
    showSlot(m_list->currentRow());
    auto &model = PersonListModel::shared(context().nameTables());
    // Renamed from the pasted person's value.
    m_list->currentItem()->setText(model.text(person::rowOfValue(target->person)));
    m_list->setFocus();
}

void ArmyTableDialog::touchSlot(int row)
{
    // Every field of the slot is now what its controls show, also where it
    // reads as when the slot was loaded: a flag stored above 1 shows clear,
    // and the paste or clear writes it so.
    if (m_touchedSlots[std::size_t(row)])
        return;
    // A later paste or clear of the same row touches nothing more.
    m_touchedSlots[std::size_t(row)] = true;
    for (int pos : core::armySlotValuePositions(*m_config.layout, row))
        touchItem(pos);
}

bool ArmyTableDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrlOnly = key->modifiers() == Qt::ControlModifier;
        if (key->key() == Qt::Key_Delete) {
            // A default slot with the default facing item. It goes through pasteSlot, so a clear
            // is touched and shown like any paste.
            core::ArmySlot cleared;
            cleared.direction = kDefaultFacingItem;
            pasteSlot(cleared);
            return true;
        }
        // Every Ctrl+C or Ctrl+V is consumed, but it acts only with Ctrl alone; Ctrl+Shift+V, for
        // example, does nothing.
        if ((key->key() == Qt::Key_C || key->key() == Qt::Key_V) && (key->modifiers() & Qt::ControlModifier)) {
            if (ctrlOnly && key->key() == Qt::Key_C)
                copySlot();
            else if (ctrlOnly)
                pasteSlot(*m_config.copyBuffer);
            return true;
        }
    }
    // Leaving any of the four coordinate boxes empty puts 0 in it.
    if (event->type() == QEvent::FocusOut)
        for (QLineEdit *box : {m_x[0], m_y[0], m_x[1], m_y[1]})
            if (watched == box)
                platform::zeroIfEmpty(box);
    return CommandDialog::eventFilter(watched, event);
}

bool ArmyTableDialog::event(QEvent *event)
{
    // Each activation focuses the list and reapplies the picker's start mode from the
    // Option/Char_Select setting.
    if (event->type() == QEvent::WindowActivate) {
        m_list->setFocus();
        m_picker->applyStartMode(context().readSetting(QStringLiteral("Option"), QStringLiteral("Char_Select")));
    }
    return CommandDialog::event(event);
}

bool ArmyTableDialog::saveFields(QString &key, int &lengthDelta)
{
    lengthDelta = 0;
    // Entries are compared as text: two persons who share a name are refused
    // too; any number of empty slots pass.
    const QString none = QStringLiteral("無");
    // Skipped while takingPicture() holds. Otherwise each pair of rows is compared once and the
    // later row of the first repeat is selected; names repeated at rows 2 and 5 select row 5.
    for (int i = 0; !takingPicture() && i < m_list->count(); ++i) {
        const QString name = m_list->item(i)->text();
        if (name == none)
            continue;
        for (int j = i + 1; j < m_list->count(); ++j) {
            if (m_list->item(j)->text() == name) {
                context().ask().message(this, QStringLiteral("중복된 인물이 존재합니다!"), QStringLiteral("Error!"),
                                        platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
                m_list->setCurrentRow(j);
                return false;
            }
        }
    }
    for (std::size_t i = 0; i < m_table.size(); ++i) {
        core::ArmySlot s = m_table[i];
        // Undoes loadedSlot's mapping of the default facing.
        if (s.direction == kDefaultFacingItem)
            s.direction = kStoredDefaultFacing;
        core::writeArmySlot(key, *m_config.layout, int(i), s);
    }
    return true;
}

namespace {

// Sets the person, list and policy fields to 0; every other field keeps ArmySlot's defaults.
core::ArmySlot zeroSlot()
{
    core::ArmySlot s;
    s.person = s.aiPerson = 0;
    s.direction = s.levelChange = s.troopLimit = s.aiPolicy = 0;
    return s;
}

// One copy buffer per command for the whole run; all zeros until a copy.
core::ArmySlot g_alliedBuffer = zeroSlot();
core::ArmySlot g_enemyBuffer = zeroSlot();

} // namespace

// Returns both copy buffers to zeroSlot().
void resetArmyCopyBuffers()
{
    g_alliedBuffer = zeroSlot();
    g_enemyBuffer = zeroSlot();
}

namespace {

// Defined at namespace scope, so the references captured by factory stay valid for the whole run.
const ArmyTableConfig kAllied{&core::kAlliedArmyLayout, "FrmAlliedArmy46", 1, &g_alliedBuffer};
const ArmyTableConfig kEnemy{&core::kEnemyArmyLayout, "FrmEnemy47", 2, &g_enemyBuffer};

workspace::DialogFactory factory(const ArmyTableConfig &config)
{
    // Only a node whose key is an army table key gets a dialog; any other node gets null.
    return [&config](workspace::EditContext &ctx) -> std::unique_ptr<QDialog> {
        if (!core::isArmyTableKey(ctx.doc().key(ctx.node)))
            return nullptr;
        return std::make_unique<ArmyTableDialog>(ctx, config);
    };
}

} // namespace

void registerArmyTableDialogs(workspace::DialogRegistry &registry)
{
    // Both commands use the same dialog class and differ only in their config.
    registry.registerDialog(0x46, QLatin1String(kAllied.formName), factory(kAllied));
    registry.registerDialog(0x47, QLatin1String(kEnemy.formName), factory(kEnemy));
}

} // namespace commands
