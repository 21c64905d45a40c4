from: wren
subject: shopping

Once Kestrel's money is
yours:

update pc20

Then teller-9 will fall to
the cracker like the others.
