#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class QLineEdit;
class QPushButton;

// A registry whose record lives in a city (waiters, suppliers): the city of the current record
// shown read-only in edCidade and edUF, and Button3 "..." to choose another one.
class TfmCadastroComCidade : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmCadastroComCidade(const QString &titulo, QWidget *parent = nullptr);

    // "...": the city lookup; the chosen city goes into the record's idcidade.
    virtual void Button3Click();

    QLineEdit *edCidade;
    QLineEdit *edUF;
    QPushButton *Button3;

    // The city's name and state as the display shows them; empty when the record has no city
    // or the city lacks its state or country.
    struct Cidade {
        QString nome;
        QString uf;
    };
    static Cidade LeCidade(const QVariant &idCidade);

protected:
    // Puts the city row in the body and makes the display follow the registry's query: it is
    // read again whenever the current record or its idcidade changes. Call after defineConsulta.
    void adicionaCidade(QWidget *aposEscolher);
    // After a city was chosen and put in the record (the supplier saves it at once).
    virtual void cidadeEscolhida(DataSet &) {}

private:
    void mostraCidade();
    QWidget *m_aposEscolher = nullptr;
};
