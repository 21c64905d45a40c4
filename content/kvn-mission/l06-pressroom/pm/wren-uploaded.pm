from: wren

The memo is on the editor's
desk. Now make the retraction
disappear.
