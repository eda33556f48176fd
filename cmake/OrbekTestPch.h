// Precompiled for every test program: the library set plus GoogleTest and
// Qt Test.
#pragma once

#include "OrbekPch.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QtTest/QTest>
