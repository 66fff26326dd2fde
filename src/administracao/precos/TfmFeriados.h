#pragma once

#include "cadastros/TfmCadastroPadrao.h"

#include <QDate>

class DataSet;
class QLineEdit;
class QPushButton;
class QTableView;

// Holidays and seasons: the days charged at the holiday and season rate, one row per day.
// Single days through the navigator; the fixed national holidays of a year ("&Processar"),
// and a range of days marked or unmarked as season ("TEMPORADA").
class TfmFeriados : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmFeriados(QWidget *parent = nullptr);

    static QString temporada() { return QStringLiteral("TEMPORADA"); }

    // Writes one holiday unless the day already has a row (whatever its text).
    void GeraFeriado(const QString &nome, const QDate &dia);

    void Button2Click() override;  // "&Processar": the national holidays of the year in edAno
    void Button3Click();           // "&Adiciona": the days from edIni to edFim become season days
    void Button4Click();           // "&Exclui": the season days from edIni to edFim are removed
    void Button5Click();           // "Visualizar tudo"
    // Leaving the day box: an empty box gets today; a day that exists already is refused.
    void edDiaExit();

    DataSet *qyFeriado;
    QTableView *DBGrid1;
    QLineEdit *edDia;
    QLineEdit *edDescricao;
    QLineEdit *edAno;
    QPushButton *Button2;
    QLineEdit *edIni;
    QLineEdit *edFim;
    QPushButton *Button3;
    QPushButton *Button4;
    QPushButton *Button5;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void aposIncluir(DataSet &ds) override;

private:
    // The conversion error for the day box, which gets the focus back.
    void recusaDiaIlegivel();
    void leLista();
    // The period of the season boxes; nullopt (after the conversion error) when unreadable.
    std::optional<std::pair<QDate, QDate>> periodo();
    static int diasCadastrados(const QDate &dia);

    QDate m_diaEmEdicao;  // the row's own day while it is edited
};
