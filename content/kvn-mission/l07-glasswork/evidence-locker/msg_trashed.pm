from: wren

The locker is empty. Every
file, every face.

killtrace before you log out.
They will know something
happened. They must not know
it was you.
