#pragma once

#include "Money.h"

#include <QDate>
#include <QDialog>
#include <optional>
#include <utility>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The back office's windows over a period: the header, the group "Período" with the start and
// end dates (Enter in the start moves to the end and reads, Enter in the end reads), room for a
// filter beside them, a read-only grid (whole rows; a double click confirms), the total with its
// caption, and the buttons, "&Fechar" last. Each window says what reading and confirming do.
class JanelaPeriodo : public QDialog {
    Q_OBJECT
public:
    QLabel *lbDescricao;
    QLineEdit *edInicio;
    QLineEdit *edFinal;
    QTableView *DBGRID1;
    QLabel *rotuloTotal;
    QLabel *valorTotal;
    QPushButton *btFechar;

    // The two dates as typed; a text that is not a date shows the conversion error.
    std::optional<std::pair<QDate, QDate>> periodo() const;
    // The period as the cash rows' times: the start day's first second to the end day's last.
    std::optional<std::pair<QDateTime, QDateTime>> periodoComHoras() const;

    virtual void verifica() = 0;
    virtual void confirma() {}

protected:
    JanelaPeriodo(const QString &titulo, const QString &tituloGrade, const QString &nomeTotal, QWidget *parent);
    void definePeriodo(const QDate &inicio, const QDate &fim);
    QPushButton *adicionaBotao(const char *nome, const QString &texto, const QString &dica = {});
    // The amount in its colour; a total that could not be read (nullopt) says so, in red.
    void mostraTotal(const std::optional<Money> &valor, const QColor &cor);
    QHBoxLayout *filtros;

    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QHBoxLayout *m_botoes;
};
