#pragma once

#include "certificatelayout.h"
#include "certificatepage.h"

#include "app/screen.h"

// The certificate: the child's name and the total time of the three levels;
// prints itself or goes back to the start screen.
class CertificateScreen : public Screen {
public:
    CertificateScreen(Screens &screens, const CertificateSpec &spec);

    // This certificate as it goes to paper.
    CertificatePage page() const;

protected:
    void build(ScreenWindow &window) override;
    void onLoad() override;

private:
    QString total() const;
    void onPrintClicked();
    void onBackClicked();

    const CertificateSpec &m_spec;
    // A further press on a printed certificate asks first: a second copy
    // is rarely meant.
    bool m_printed = false;
};
