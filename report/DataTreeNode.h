#pragma once

#include <QString>

#include <vector>

// One node of the data tree the report designer shows: a dataset (image 0)
// with its fields (image 1) below it. Datasets fill it without widgets; the
// designer shows it in its tree view.
struct DataTreeNode
{
    QString Text;
    int ImageIndex = 0;
    std::vector<DataTreeNode> Children;
};
