#pragma once

#include "consumo/LancamentoRestaurante.h"

#include <QGroupBox>

class QLineEdit;
class QPushButton;

// The group "CONSUMO" of an account's panel: a product ("Item de Consumo") or a dish
// ("Pratos") chosen by its code (digits only; Enter or leaving the box looks it up) or through
// the lookup dialog, its quantity (the comma for decimals; above 0) and the note for the
// kitchen. "Ok" checks what was typed and hands the item to lancar; the panel writes it and
// calls limpa() when it was written.
class EntradaConsumo : public QGroupBox {
    Q_OBJECT
public:
    // What differs between the panels: the code's length, the dish's messages, where a missing
    // item puts the focus, and the suffix of the fields' object names.
    struct Regras {
        int digitosCodigo = 9;
        QString faltaPrato = QStringLiteral("Informe o item para consumo!");
        QString faltaQuantidadePrato = QStringLiteral("Informe a quantidade para consumo!");
        bool focaPesquisaQuandoFaltaItem = true;
        QString sufixo;
    };
    // An order's panel: codes of up to 3 digits, the dish named in its messages, suffix "2".
    static Regras regrasPedido();

    explicit EntradaConsumo(const QString &tituloPesquisa, QWidget *parent = nullptr);
    EntradaConsumo(const QString &tituloPesquisa, const Regras &regras, QWidget *parent = nullptr);

    void limpa();
    // "Ok" of the product / of the dish.
    void btQtdClick();
    void btQtdPClick();

    // The quantity typed, in thousandths; nullopt when it is not a number above 0.
    static std::optional<qint64> leQuantidade(const QString &texto);

    QLineEdit *EdCodItem, *edDescricao, *edQtd, *EdObsConsumo;
    QLineEdit *EdCodPrato, *edPrato, *edQtdP;
    QPushButton *Button6, *btQtd, *Button8, *btQtdP;

signals:
    void lancar(const LancamentoRestaurante::Item &item);

private:
    void procuraProduto();
    void procuraPrato();
    void pesquisaProduto();
    void pesquisaPrato();
    void confirma(bool prato);

    QString m_tituloPesquisa;
    Regras m_regras;
    int m_idEstoque = 0;
    int m_idPrato = 0;
};
