#pragma once
// VB runs a list box's Click also when the user clicks the item that is already selected; Qt
// reports no selection change then. This adds that click to a VbList, once per click.
class VbList;

void ClickAlsoOnSelectedItem(VbList& list);
