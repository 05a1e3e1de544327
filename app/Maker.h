#pragma once

#include <QString>

// The maker of Portivex, as the start hub, the information and the credits windows show it.
namespace Maker {

inline QString name()
{
    return QStringLiteral("Portivex Software");
}

// The credit that follows the product name.
inline QString credit()
{
    return QStringLiteral("Software realizzato da ") + name();
}

// The web site as it is shown ...
inline QString webAddress()
{
    return QStringLiteral("www.portivex.example.org");
}

// ... and as it is opened.
inline QString webSite()
{
    return QStringLiteral("https://") + webAddress();
}

inline QString email()
{
    return QStringLiteral("info@portivex.example.org");
}

} // namespace Maker
