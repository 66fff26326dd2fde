#pragma once

#include "TfmCadastroComCidade.h"

#include <QDate>
#include <optional>

class DataSet;
class QLineEdit;

// Waiters of the restaurant.
class TfmGarcon : public TfmCadastroComCidade {
    Q_OBJECT
public:
    explicit TfmGarcon(QWidget *parent = nullptr);

    // The admission box's text as a date: nullopt for a text that is not a date; an invalid
    // QDate for the empty box ("  /  /    ").
    static std::optional<QDate> leData(const QString &texto);

    DataSet *qyGarcon;
    QLineEdit *edNome;
    QLineEdit *edDocumento;
    QLineEdit *edEndereco;
    QLineEdit *edBairro;
    QLineEdit *edCep;
    QLineEdit *edFone;
    QLineEdit *edCelular;
    QLineEdit *edOBS;
    QLineEdit *edAdmissao;

protected:
    void antesDeGravar(DataSet &ds) override;
    void aposIncluir(DataSet &ds) override;

private:
    void ligaAdmissao();
    bool admissaoInvalida() const;
};
