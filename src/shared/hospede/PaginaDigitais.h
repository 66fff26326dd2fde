#pragma once

#include <QByteArray>
#include <QWidget>

class DataSet;
class QCheckBox;
class TFDigitalGriaule;
class QLabel;
class QListWidget;
class QPushButton;

// The guest registry's page "Digitais": the guest's fingers stored for the workstation's
// reader kind (ModuloDados::EngineDigital), as finger icons or as the fingers' pictures,
// enrolment of a finger with the reader kind's form, and deletion of the selected finger.
// Also the VIP guest's fingerprint (hospede.digital). Pictures stay in memory.
class PaginaDigitais : public QWidget {
    Q_OBJECT
public:
    explicit PaginaDigitais(QWidget *parent = nullptr);
    ~PaginaDigitais() override;

    // The guest whose fingers the page shows (0: a guest not saved yet).
    void abre(int idHospede);
    // Entering the page: with fingerprints of guests in use, the list and buttons are enabled
    // and the list filled with finger icons.
    void entra();

    QListWidget *ListView1;
    QCheckBox *ckImagemDig;       // "Exibir imagem da digital"
    QPushButton *btDigitais;      // "&Cadastrar digital"
    QPushButton *btExcluiDigital; // "&Excluir digital"

    void ListaDigitais();        // icon mode
    void ListaImagensDigitais(); // picture mode
    void btDigitaisClick();
    void btExcluiDigitalClick();
    // The selected item's finger number (0 when none).
    int dedoSelecionado() const;

    // Stores (or replaces) the finger of the guest for the reader kind, in one transaction.
    bool GravaDigital(int dedo, const QByteArray &digital, const QByteArray &imagemJpeg);
    // Deletes the finger of the guest for the reader kind after the question.
    bool ExcluiDigital(int dedo);

    // Enrols the VIP guest's finger with TfmDigital into the guest's digital column (the
    // guest is in editing); the label and the box show the outcome.
    static bool cadastraDigitalVip(QWidget *pai, DataSet *hospede, QLabel *lbDigital, QCheckBox *edClienteVIP);

private:
    void refaz();
    void tamanhosDeIcone();
    QString engine() const;

    int m_idHospede = 0;
    TFDigitalGriaule *m_griaule = nullptr;  // kept from its first use until the registry closes
};
