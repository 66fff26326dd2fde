/*
 * Builds a row of seven tool buttons that drive one data set and enables each one from the data
 * set's state. Every press goes through click: beforeClick runs first, then the data set's action
 * (or step for previous and next), then the buttons are refreshed, then afterClick runs. The data
 * set's state, current-row and rows-reset signals also refresh the buttons. When the data set is
 * destroyed its pointer is cleared, so later clicks do nothing.
 */
#include "DataSetNavigator.h"

#include "DataSet.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

DataSetNavigator::DataSetNavigator(QWidget *parent) : QWidget(parent)
{
    struct Look {
        const char *name;
        const char *tip;
        QStyle::StandardPixmap icon;
    };
    // The order must match the Button enum, because entry i becomes Button(i) and is stored in
    // m_buttons[i]; the loop's 7 is that count.
    static const Look looks[] = {
        {"Prior", "Registro anterior", QStyle::SP_ArrowLeft},  {"Next", "Próximo registro", QStyle::SP_ArrowRight},
        {"Insert", "Incluir", QStyle::SP_FileDialogNewFolder}, {"Delete", "Excluir", QStyle::SP_TrashIcon},
        {"Post", "Gravar", QStyle::SP_DialogApplyButton},      {"Cancel", "Cancelar", QStyle::SP_DialogCancelButton},
        {"Edit", "Alterar", QStyle::SP_FileDialogDetailedView},
    };
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int i = 0; i < 7; ++i) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(looks[i].name));
        b->setToolTip(QString::fromUtf8(looks[i].tip));
        b->setIcon(style()->standardIcon(looks[i].icon));
        b->setIconSize(QSize(20, 20));
        b->setAutoRaise(false);
        b->setFocusPolicy(Qt::NoFocus);
        // i is captured by value, so each button keeps its own Button.
        connect(b, &QToolButton::clicked, this, [this, i] { click(Button(i)); });
        m_buttons[i] = b;
    }
    // Laid out in the usual order: edit sits between delete and post.
    for (Button b : {Button::Prior, Button::Next, Button::Insert, Button::Delete, Button::Edit, Button::Post, Button::Cancel})
        layout->addWidget(button(b));
    // Edit stays hidden until setEditVisible(true) shows it; its enabled state is still kept up to
    // date.
    button(Button::Edit)->hide();
    layout->addStretch();
    updateButtons();
}

void DataSetNavigator::setDataSet(DataSet *dataSet)
{
    // Drops every connection from the old data set, so its signals no longer refresh this
    // navigator.
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = dataSet;
    if (m_ds) {
        connect(m_ds, &DataSet::stateChanged, this, &DataSetNavigator::updateButtons);
        connect(m_ds, &DataSet::currentChanged, this, &DataSetNavigator::updateButtons);
        connect(m_ds, &DataSet::rowsReset, this, &DataSetNavigator::updateButtons);
        // Clearing the pointer keeps click and updateButtons from using a deleted data set.
        connect(m_ds, &QObject::destroyed, this, [this] { m_ds = nullptr; });
    }
    updateButtons();
}

QToolButton *DataSetNavigator::button(Button which) const { return m_buttons[int(which)]; }

void DataSetNavigator::setEditVisible(bool visible) { button(Button::Edit)->setVisible(visible); }

void DataSetNavigator::click(Button which)
{
    if (!m_ds)
        return;
    if (beforeClick)
        beforeClick(which);
    switch (which) {
    case Button::Prior: step ? step(-1) : m_ds->prior(); break;
    case Button::Next: step ? step(1) : m_ds->next(); break;
    case Button::Insert: m_ds->append(); break;
    case Button::Delete: m_ds->remove(); break;
    case Button::Post: m_ds->post(); break;
    case Button::Cancel: m_ds->cancel(); break;
    case Button::Edit: m_ds->edit(); break;
    }
    // Refreshes here even when the action emitted none of the connected signals, so afterClick
    // sees the new enabled states.
    updateButtons();
    if (afterClick)
        afterClick(which);
}

void DataSetNavigator::updateButtons()
{
    const bool open = m_ds && m_ds->isOpen();
    const bool editing = open && m_ds->isEditing();
    const bool browsing = open && !editing;
    const bool hasRow = open && !m_ds->isEmpty();
    // m_ds is dereferenced only when browsing is true, because && stops early. With 3 records,
    // Prior is off at recNo 0 and Next is off at recNo 2, since 2 < 2 is false.
    button(Button::Prior)->setEnabled(browsing && m_ds->recNo() > 0);
    button(Button::Next)->setEnabled(browsing && hasRow && m_ds->recNo() < m_ds->recordCount() - 1);
    button(Button::Insert)->setEnabled(browsing && !m_ds->isReadOnly());
    button(Button::Delete)->setEnabled(browsing && hasRow && !m_ds->isReadOnly());
    button(Button::Edit)->setEnabled(browsing && hasRow && !m_ds->isReadOnly());
    // Post and Cancel are enabled only while editing, and then every other button is disabled.
    button(Button::Post)->setEnabled(editing);
    button(Button::Cancel)->setEnabled(editing);
}
