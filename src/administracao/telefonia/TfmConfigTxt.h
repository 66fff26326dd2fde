#pragma once

#include <QDialog>
#include <QVector>

class DataSet;
class QLabel;
class QLineEdit;
class QPushButton;
class TransacaoDoRegistro;

// "Formato de importação": where each field of a line of the telephone exchange's call file
// lies (position from 1 and length), kept in the one row of importatxt that the front desk's
// call import reads. A change is saved with its audit row (code 6) in one transaction.
class TfmConfigTxt : public QDialog {
    Q_OBJECT
public:
    // The fields in the order the window shows them.
    enum Campo { Cidade, Numero, Valor, Ramal, Dia, Mes, Ano, Hora, Minuto, HoraDuracao, MinutoDuracao, SegundoDuracao, Total };

    explicit TfmConfigTxt(QWidget *parent = nullptr);

    QLabel *lbDescricao;
    DataSet *qyImportaTxt;
    QVector<QLineEdit *> edPosicao;  // by Campo
    QVector<QLineEdit *> edTamanho;
    QPushButton *btConfirmar;
    QPushButton *btFechar;

    void btConfirmarClick();
    void btFecharClick();

    // The column's suffix ("cidade" for posicaocidade / tamanhocidade) and the caption of a field.
    static QString coluna(Campo campo);
    static QString legenda(Campo campo);

    // Esc and the close box leave as "&Fechar" does.
    void reject() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Checks, saves and audits a pending change; false (the window stays) when it was refused.
    bool gravaAlteracao();
    QLineEdit *proximoAposEnter(QLineEdit *edit) const;

    TransacaoDoRegistro *m_transacao;
    bool m_alterado = false;
};
